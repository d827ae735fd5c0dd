// level_route.h -- the one search over the cell grid, and a good egg-collecting route
#pragma once

#include <vector>

#include "level/level_grid.h"

struct GridCell {
    int column = 0;
    int row = 0;
    bool operator==(const GridCell&) const = default;
};

// Cells the player may stand on while collecting: not blocking and no prowler.
bool is_safe_cell(int code);

// The cells walked between two cells, split into the two step directions.
struct Walk {
    int horizontal_cells = 0;  // 100 px each
    int vertical_cells = 0;    // 80 px each
    bool reachable = false;
    int pixels() const { return horizontal_cells * CELL_WIDTH + vertical_cells * CELL_HEIGHT; }
};

// What a walk costs: a step into the cell beside costs `across` (left or
// right) or `along` (up or down), and every straight run, the first one
// included, costs `turn` on top. The defaults price a walk in pixels.
struct StepPrices {
    double across = CELL_WIDTH;
    double along = CELL_HEIGHT;
    double turn = 0;
};

// One cheapest walk between two cells.
struct Leg {
    Walk walk;
    std::vector<GridCell> cells;  // from the first cell (excluded) to the second (included)
    int runs = 0;                 // straight runs
};

// Cheapest walks over the grid (4-connected, through the cells `passes`
// accepts) from one cell to every cell: Dijkstra over cell and heading, so
// that a change of heading can be priced.
class GridSearch {
public:
    GridSearch(const LevelGrid& grid, GridCell from, bool (*passes)(int code), const StepPrices& prices = {});
    bool reaches(GridCell to) const;
    Leg leg_to(GridCell to) const;

private:
    int best_state(GridCell to) const;
    std::vector<double> cost_;
    std::vector<int> parent_;
};

// A route from the start through every stop, as found by nearest neighbour then 2-opt.
struct Route {
    std::vector<GridCell> order;  // stops in walking order, start excluded
    Walk total{};                 // reachable is false when some stop cannot be reached
};

Route plan_route(const LevelGrid& grid, GridCell start, const std::vector<GridCell>& stops);
