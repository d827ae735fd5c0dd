// level_route.cpp -- Dijkstra walks over the cell grid and the nearest-neighbour + 2-opt route
#include "level_route.h"

#include <algorithm>
#include <climits>
#include <queue>

namespace {

constexpr int BASE_STEP_PIXELS = 6;
constexpr int KEY_EVENTS_PER_SECOND = 25;

int index_of(GridCell cell) { return cell.row * GRID_COLUMNS + cell.column; }

}  // namespace

bool is_safe_cell(int code) { return !is_blocking_code(code) && !is_prowler_code(code); }

std::vector<Walk> walks_from(const LevelGrid& grid, GridCell from)
{
    // Horizontal and vertical steps cost their own pixel widths, so this is
    // Dijkstra rather than a plain breadth-first search.
    std::vector<Walk> walks(GRID_CELLS);
    std::vector<int> cost(GRID_CELLS, INT_MAX);
    using Entry = std::pair<int, int>;  // pixels, cell index
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    int start = index_of(from);
    cost[start] = 0;
    walks[start].reachable = true;
    queue.push({0, start});
    while (!queue.empty()) {
        auto [pixels, at] = queue.top();
        queue.pop();
        if (pixels != cost[at])
            continue;
        int column = at % GRID_COLUMNS, row = at / GRID_COLUMNS;
        const int steps[4][3] = {{1, 0, CELL_WIDTH}, {-1, 0, CELL_WIDTH}, {0, 1, CELL_HEIGHT}, {0, -1, CELL_HEIGHT}};
        for (const auto& step : steps) {
            int c = column + step[0], r = row + step[1];
            if (c < 0 || c >= GRID_COLUMNS || r < 0 || r >= GRID_ROWS)
                continue;
            int next = r * GRID_COLUMNS + c;
            if (!is_safe_cell(grid.cells[next]) || pixels + step[2] >= cost[next])
                continue;
            cost[next] = pixels + step[2];
            walks[next] = walks[at];
            (step[0] != 0 ? walks[next].horizontal_cells : walks[next].vertical_cells)++;
            queue.push({cost[next], next});
        }
    }
    return walks;
}

Route plan_route(const LevelGrid& grid, GridCell start, const std::vector<GridCell>& stops)
{
    Route route;
    const int n = (int)stops.size();
    // Point 0 is the start, points 1..n the stops.
    std::vector<GridCell> points{start};
    points.insert(points.end(), stops.begin(), stops.end());
    std::vector<std::vector<Walk>> walk(n + 1, std::vector<Walk>(n + 1));
    for (int i = 0; i <= n; i++) {
        std::vector<Walk> from = walks_from(grid, points[i]);
        for (int j = 0; j <= n; j++)
            walk[i][j] = from[index_of(points[j])];
    }
    for (int j = 1; j <= n; j++) {
        if (!walk[0][j].reachable)
            return route;
    }

    std::vector<int> tour{0};
    std::vector<bool> used(n + 1, false);
    used[0] = true;
    for (int k = 0; k < n; k++) {
        int best = -1;
        for (int j = 1; j <= n; j++) {
            if (!used[j] && (best < 0 || walk[tour.back()][j].pixels() < walk[tour.back()][best].pixels()))
                best = j;
        }
        used[best] = true;
        tour.push_back(best);
    }

    // 2-opt on an open path: reversing tour[i..j] changes only the edge into i
    // and, unless j is the last stop, the edge out of j.
    auto d = [&](int a, int b) { return walk[tour[a]][tour[b]].pixels(); };
    bool improved = true;
    while (improved) {
        improved = false;
        for (int i = 1; i < n; i++) {
            for (int j = i + 1; j <= n; j++) {
                int before = d(i - 1, i) + (j < n ? d(j, j + 1) : 0);
                int after = d(i - 1, j) + (j < n ? d(i, j + 1) : 0);
                if (after < before) {
                    std::reverse(tour.begin() + i, tour.begin() + j + 1);
                    improved = true;
                }
            }
        }
    }

    route.total.reachable = true;
    for (int k = 1; k <= n; k++) {
        const Walk& leg = walk[tour[k - 1]][tour[k]];
        route.total.horizontal_cells += leg.horizontal_cells;
        route.total.vertical_cells += leg.vertical_cells;
        route.order.push_back(points[tour[k]]);
    }
    return route;
}

double walk_seconds(const Walk& walk)
{
    return (double)walk.pixels() / BASE_STEP_PIXELS / KEY_EVENTS_PER_SECOND;
}
