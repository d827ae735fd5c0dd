// level_route.cpp -- the one search over the cell grid, and the nearest-neighbour + 2-opt route
#include "level_route.h"

#include <algorithm>
#include <limits>
#include <queue>

namespace {

constexpr double NEVER = std::numeric_limits<double>::infinity();
constexpr int HEADINGS = 4;           // left, up, right, down
constexpr int NO_HEADING = HEADINGS;  // where a walk begins
constexpr int STATES_PER_CELL = HEADINGS + 1;
const int STEP_COLUMN[HEADINGS] = {-1, 0, 1, 0};
const int STEP_ROW[HEADINGS] = {0, 1, 0, -1};

int index_of(GridCell cell) { return cell.row * GRID_COLUMNS + cell.column; }
GridCell cell_of(int index) { return {index % GRID_COLUMNS, index / GRID_COLUMNS}; }
// Packs a cell and the heading it was entered with into one index; with five states per cell, cell
// 10 entered heading right (2) is state 52, and dividing or taking the remainder by
// STATES_PER_CELL undoes it.
int state(int cell, int heading) { return cell * STATES_PER_CELL + heading; }
bool is_across(int heading) { return heading % 2 == 0; }

}  // namespace

bool is_safe_cell(int code) { return !is_blocking_code(code) && !is_prowler_code(code); }

// Only cells reached by a step are checked with passes, so the start cell is never tested and
// always has cost 0.
GridSearch::GridSearch(const LevelGrid& grid, GridCell from, bool (*passes)(int code), const StepPrices& prices)
    : cost_(GRID_CELLS * STATES_PER_CELL, NEVER), parent_(GRID_CELLS * STATES_PER_CELL, -1)
{
    using Entry = std::pair<double, int>;  // cost, state
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    // The walk begins in the NO_HEADING state, so the first step always differs from the current
    // heading and pays the turn price; that is how the first run is charged too.
    int first = state(index_of(from), NO_HEADING);
    cost_[first] = 0;
    queue.push({0, first});
    while (!queue.empty()) {
        auto [cost, at] = queue.top();
        queue.pop();
        // The queue cannot lower a queued cost, so a state may be pushed more than once; an entry
        // whose cost no longer matches cost_ is an older, dearer copy and is skipped.
        if (cost != cost_[at])
            continue;
        int heading = at % STATES_PER_CELL;
        GridCell here = cell_of(at / STATES_PER_CELL);
        for (int h = 0; h < HEADINGS; h++) {
            GridCell next{here.column + STEP_COLUMN[h], here.row + STEP_ROW[h]};
            if (next.column < 0 || next.column >= GRID_COLUMNS || next.row < 0 || next.row >= GRID_ROWS ||
                !passes(grid.cells[index_of(next)]))
                continue;
            // With across 100, along 80 and turn 5, stepping right twice from the start costs 105
            // then 205, and then stepping up costs 205 + 80 + 5 = 290.
            double next_cost = cost + (is_across(h) ? prices.across : prices.along) + (h == heading ? 0 : prices.turn);
            int to = state(index_of(next), h);
            if (next_cost < cost_[to]) {
                cost_[to] = next_cost;
                parent_[to] = at;
                queue.push({next_cost, to});
            }
        }
    }
}

// Picks the cheapest of the cell's five heading states, or -1 when none was reached; for the
// search's own start cell this is the NO_HEADING state at cost 0.
int GridSearch::best_state(GridCell to) const
{
    int best = -1;
    for (int h = 0; h < STATES_PER_CELL; h++) {
        int s = state(index_of(to), h);
        if (cost_[s] < NEVER && (best < 0 || cost_[s] < cost_[best]))
            best = s;
    }
    return best;
}

bool GridSearch::reaches(GridCell to) const
{
    return best_state(to) >= 0;
}

Leg GridSearch::leg_to(GridCell to) const
{
    Leg leg;
    int best = best_state(to);
    if (best < 0)
        return leg;
    leg.walk.reachable = true;
    int previous_heading = -1;
    // Follows parents back to the start state, whose parent is -1, so the start cell is not added;
    // a run is counted at each heading change met going back, so right, right, up gives two runs.
    for (int s = best; parent_[s] >= 0; s = parent_[s]) {
        leg.cells.push_back(cell_of(s / STATES_PER_CELL));
        int heading = s % STATES_PER_CELL;
        (is_across(heading) ? leg.walk.horizontal_cells : leg.walk.vertical_cells)++;
        if (heading != previous_heading)
            leg.runs++;
        previous_heading = heading;
    }
    std::reverse(leg.cells.begin(), leg.cells.end());
    return leg;
}

Route plan_route(const LevelGrid& grid, GridCell start, const std::vector<GridCell>& stops)
{
    Route route;
    const int n = (int)stops.size();
    // Point 0 is the start, points 1..n the stops.
    std::vector<GridCell> points{start};
    points.insert(points.end(), stops.begin(), stops.end());
    std::vector<std::vector<Walk>> walk(n + 1, std::vector<Walk>(n + 1));
    // One search per point, priced in pixels by the default prices, fills the full table of walks
    // between every two points.
    for (int i = 0; i <= n; i++) {
        GridSearch from(grid, points[i], is_safe_cell);
        for (int j = 0; j <= n; j++)
            walk[i][j] = from.leg_to(points[j]).walk;
    }
    // Only walks from the start are checked here before any stop is placed in the tour.
    for (int j = 1; j <= n; j++) {
        if (!walk[0][j].reachable)
            return route;
    }

    std::vector<int> tour{0};
    std::vector<bool> used(n + 1, false);
    used[0] = true;
    // Greedy nearest neighbour: each pass adds the unused stop with the fewest pixels from the
    // last one added; on a tie the lower index stays.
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
        // i starts at 1 so the start keeps its place at tour[0].
        for (int i = 1; i < n; i++) {
            for (int j = i + 1; j <= n; j++) {
                // For tour [0,3,1,2] with n 3, i 1 and j 3 compare walk[0][3] with walk[0][2]; no
                // edge leaves j because it is the last stop.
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
    // Totals are summed from the legs in final tour order, which is why the start is left out of
    // route.order.
    for (int k = 1; k <= n; k++) {
        const Walk& leg = walk[tour[k - 1]][tour[k]];
        route.total.horizontal_cells += leg.horizontal_cells;
        route.total.vertical_cells += leg.vertical_cells;
        route.order.push_back(points[tour[k]]);
    }
    return route;
}
