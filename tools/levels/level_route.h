// level_route.h -- walking distances between cells and a good egg-collecting route
#pragma once

#include <vector>

#include "level/level_grid.h"

struct GridCell {
    int column = 0;
    int row = 0;
    bool operator==(const GridCell&) const = default;
};

// Pixels walked between two cells, split into the two step directions.
struct Walk {
    int horizontal_cells = 0;  // 100 px each
    int vertical_cells = 0;    // 80 px each
    bool reachable = false;
    int pixels() const { return horizontal_cells * CELL_WIDTH + vertical_cells * CELL_HEIGHT; }
};

// Cells the player may stand on while collecting: not blocking and no prowler.
bool is_safe_cell(int code);

// Shortest walks (in pixels, 4-connected, safe cells only) from one cell to every cell.
std::vector<Walk> walks_from(const LevelGrid& grid, GridCell from);

// A route from the start through every stop, as found by nearest neighbour then 2-opt.
struct Route {
    std::vector<GridCell> order;  // stops in walking order, start excluded
    Walk total{};                 // reachable is false when some stop cannot be reached
};

Route plan_route(const LevelGrid& grid, GridCell start, const std::vector<GridCell>& stops);

// Seconds the walk takes at the base speed: 6 px per key event, 25 events a second.
double walk_seconds(const Walk& walk);
