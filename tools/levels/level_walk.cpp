// level_walk.cpp -- turn-aware walks between stops, their order, and their timing as held keys
#include "level_walk.h"

#include <algorithm>
#include <limits>

namespace {

constexpr double NEVER = std::numeric_limits<double>::infinity();

int index_of(GridCell cell) { return cell.row * GRID_COLUMNS + cell.column; }
GridCell cell_of(int index) { return {index % GRID_COLUMNS, index / GRID_COLUMNS}; }
bool is_charm(int code) { return code == CELL_SPEED || code == CELL_TIME; }
bool is_safe_and_no_charm(int code) { return is_safe_cell(code) && !is_charm(code); }

// Seconds a leg takes at the keyboard with steps of `step_pixels`: each run
// waits for the key's auto-repeat once, then every step takes one interval.
double leg_seconds(const Leg& leg, int step_pixels, const KeyboardTiming& timing)
{
    return leg.runs * (timing.repeat_delay_s - timing.repeat_interval_s) +
           (double)leg.walk.pixels() / step_pixels * timing.repeat_interval_s;
}

// Cheapest walks from one cell to every cell, where each cell costs its
// steps and each new straight run costs the wait for the key's auto-repeat:
// of two equally long ways a person takes the one with fewer turns.
GridSearch turn_aware_search(const LevelGrid& grid, GridCell from, bool charms_passable, const KeyboardTiming& timing)
{
    StepPrices prices{(double)CELL_WIDTH / DEFAULT_PLAYER_SPEED * timing.repeat_interval_s,
                      (double)CELL_HEIGHT / DEFAULT_PLAYER_SPEED * timing.repeat_interval_s,
                      timing.repeat_delay_s - timing.repeat_interval_s};
    return GridSearch(grid, from, charms_passable ? is_safe_cell : is_safe_and_no_charm, prices);
}

// Stops with the legs between every two of them; point 0 is the start.
struct StopTable {
    std::vector<GridCell> points;
    std::vector<int> codes;
    std::vector<std::vector<Leg>> legs;
};

StopTable make_table(const LevelGrid& grid, GridCell start, const std::vector<GridCell>& stops, bool charms_passable,
                     const KeyboardTiming& timing)
{
    StopTable table;
    table.points.push_back(start);
    table.points.insert(table.points.end(), stops.begin(), stops.end());
    for (GridCell p : table.points)
        table.codes.push_back(grid.cells[index_of(p)]);
    for (GridCell from : table.points) {
        GridSearch walks = turn_aware_search(grid, from, charms_passable, timing);
        std::vector<Leg> row;
        for (GridCell to : table.points)
            row.push_back(walks.leg_to(to));
        table.legs.push_back(row);
    }
    return table;
}

// Estimated seconds of countdown an order of stops uses (1..n, the start
// implied): speed charms lengthen the later steps, time charms give 15 s back.
// The walk must end on an egg, where the level ends.
double order_cost(const StopTable& table, const std::vector<int>& order, const KeyboardTiming& timing)
{
    if (order.empty() || table.codes[order.back()] != CELL_EGG)
        return NEVER;
    double seconds = 0;
    int step = DEFAULT_PLAYER_SPEED, at = 0;
    for (int stop : order) {
        const Leg& leg = table.legs[at][stop];
        if (!leg.walk.reachable)
            return NEVER;
        seconds += leg_seconds(leg, step, timing);
        if (table.codes[stop] == CELL_SPEED) step += SPEED_CHARM_BONUS;
        if (table.codes[stop] == CELL_TIME) seconds -= TIME_CHARM_SECONDS;
        at = stop;
    }
    return seconds;
}

// Nearest stop first, then reversals of stretches and moves of single stops
// while either makes the walk cheaper.
std::vector<int> good_order(const StopTable& table, const KeyboardTiming& timing)
{
    const int n = (int)table.points.size() - 1;
    std::vector<int> order;
    std::vector<bool> used(n + 1, false);
    int at = 0;
    for (int k = 0; k < n; k++) {
        int best = -1;
        for (int j = 1; j <= n; j++) {
            if (used[j] || !table.legs[at][j].walk.reachable)
                continue;
            if (best < 0 || leg_seconds(table.legs[at][j], DEFAULT_PLAYER_SPEED, timing) <
                                leg_seconds(table.legs[at][best], DEFAULT_PLAYER_SPEED, timing))
                best = j;
        }
        if (best < 0)
            return {};
        used[best] = true;
        order.push_back(best);
        at = best;
    }
    // Charms are worth most early: also try them first, in the order found.
    std::vector<int> charms_first;
    for (int stop : order)
        if (table.codes[stop] != CELL_EGG) charms_first.push_back(stop);
    for (int stop : order)
        if (table.codes[stop] == CELL_EGG) charms_first.push_back(stop);

    std::vector<int> best_order;
    double best_cost = NEVER;
    for (std::vector<int> candidate : {order, charms_first}) {
        double cost = order_cost(table, candidate, timing);
        bool improved = true;
        while (improved) {
            improved = false;
            for (int i = 0; i < n; i++) {
                for (int j = i + 1; j < n; j++) {
                    std::reverse(candidate.begin() + i, candidate.begin() + j + 1);
                    double c = order_cost(table, candidate, timing);
                    if (c < cost - 1e-9) {
                        cost = c;
                        improved = true;
                    } else {
                        std::reverse(candidate.begin() + i, candidate.begin() + j + 1);
                    }
                }
            }
            for (int i = 0; i < n; i++) {
                for (int j = 0; j < n; j++) {
                    if (i == j)
                        continue;
                    std::vector<int> moved = candidate;
                    int stop = moved[i];
                    moved.erase(moved.begin() + i);
                    moved.insert(moved.begin() + j, stop);
                    double c = order_cost(table, moved, timing);
                    if (c < cost - 1e-9) {
                        cost = c;
                        candidate = moved;
                        improved = true;
                    }
                }
            }
        }
        if (cost < best_cost) {
            best_cost = cost;
            best_order = candidate;
        }
    }
    return best_order;
}

KeyboardWalk walk_through(const LevelGrid& grid, GridCell start, const std::vector<GridCell>& stops,
                          bool charms_passable, const KeyboardTiming& timing)
{
    StopTable table = make_table(grid, start, stops, charms_passable, timing);
    std::vector<int> order = good_order(table, timing);
    if (order.empty() || order_cost(table, order, timing) == NEVER)
        return {};
    std::vector<GridCell> cells{start};
    int at = 0;
    for (int stop : order) {
        const std::vector<GridCell>& leg = table.legs[at][stop].cells;
        cells.insert(cells.end(), leg.begin(), leg.end());
        at = stop;
    }
    KeyboardWalk walk = time_cell_path(grid, cells, timing);
    for (int stop : order)
        walk.stops.push_back(table.points[stop]);
    return walk;
}

Heading heading_between(GridCell from, GridCell to)
{
    if (to.column < from.column) return Heading::LEFT;
    if (to.column > from.column) return Heading::RIGHT;
    return to.row > from.row ? Heading::UP : Heading::DOWN;
}

}  // namespace

double ideal_seconds(const Walk& walk, const KeyboardTiming& timing)
{
    return (double)walk.pixels() / DEFAULT_PLAYER_SPEED * timing.repeat_interval_s;
}

double step_time(int n, const KeyboardTiming& timing)
{
    if (n <= 1)
        return 0;
    return timing.repeat_delay_s + (n - 2) * timing.repeat_interval_s;
}

double run_seconds(int steps, const KeyboardTiming& timing)
{
    if (steps <= 0)
        return 0;
    return step_time(steps, timing) + timing.repeat_interval_s;
}

const char* heading_word(Heading heading)
{
    switch (heading) {
    case Heading::LEFT: return "left";
    case Heading::UP: return "up";
    case Heading::RIGHT: return "right";
    case Heading::DOWN: return "down";
    }
    return "?";
}

KeyboardWalk time_cell_path(const LevelGrid& grid, const std::vector<GridCell>& cells, const KeyboardTiming& timing)
{
    KeyboardWalk walk;
    if (cells.empty())
        return walk;
    walk.cells = cells;
    LevelGrid map = grid;  // eggs and charms are taken as the walk goes
    int eggs_left = (int)std::count(map.cells, map.cells + GRID_CELLS, (int)CELL_EGG);
    // The reference point, in map pixels: where the start cell puts it.
    int x = cells[0].column * CELL_WIDTH + (PLAYER_REF_X - START_CELL_SCREEN_X);
    int y = cells[0].row * CELL_HEIGHT + (PLAYER_REF_Y - START_CELL_SCREEN_Y);
    int step = DEFAULT_PLAYER_SPEED;
    double elapsed = 0;
    size_t i = 1;
    while (i < cells.size()) {
        Heading heading = heading_between(cells[i - 1], cells[i]);
        while (i + 1 < cells.size() && heading_between(cells[i], cells[i + 1]) == heading)
            i++;
        GridCell end = cells[i++];
        bool across = heading == Heading::LEFT || heading == Heading::RIGHT;
        int sign = heading == Heading::RIGHT || heading == Heading::UP ? 1 : -1;
        int target = across ? end.column * CELL_WIDTH + CELL_WIDTH / 2 : end.row * CELL_HEIGHT + CELL_HEIGHT / 2;
        int& along = across ? x : y;
        KeyRun run{heading, 0, step};
        while ((target - along) * sign * 2 > step) {
            along += sign * step;
            run.steps++;
            GridCell now{x / CELL_WIDTH, y / CELL_HEIGHT};
            int& code = map.cells[index_of(now)];
            if (!is_safe_cell(code))
                return walk;  // a wall refuses the step or a cat ends the level: not a walk
            if (code == CELL_EGG && --eggs_left == 0) {
                code = CELL_GROUND;
                walk.runs.push_back(run);
                walk.walk_seconds = elapsed + step_time(run.steps, timing);
                walk.reachable = true;
                return walk;
            }
            if (code == CELL_SPEED) step += SPEED_CHARM_BONUS;
            if (code == CELL_TIME) walk.time_charms++;
            walk.speed_charms += code == CELL_SPEED;
            if (code == CELL_EGG || is_charm(code))
                code = CELL_GROUND;
        }
        walk.runs.push_back(run);
        elapsed += run_seconds(run.steps, timing);
    }
    return walk;  // the path ends before the last egg
}

KeyboardWalk plan_walk_without_charms(const LevelGrid& grid, GridCell start, const std::vector<GridCell>& eggs,
                                      const KeyboardTiming& timing)
{
    return walk_through(grid, start, eggs, false, timing);
}

KeyboardWalk plan_walk_with_charms(const LevelGrid& grid, GridCell start, const std::vector<GridCell>& eggs,
                                   const KeyboardTiming& timing)
{
    std::vector<GridCell> charms;
    for (int index = 0; index < GRID_CELLS; index++) {
        if (is_charm(grid.cells[index]))
            charms.push_back(cell_of(index));
    }
    // Levels carry a handful of charms at most, so every choice is tried.
    const int choices = charms.size() < 8 ? 1 << charms.size() : 1;
    KeyboardWalk best;
    for (int choice = 0; choice < choices; choice++) {
        std::vector<GridCell> stops = eggs;
        for (size_t k = 0; k < charms.size(); k++) {
            if (choice & (1 << k))
                stops.push_back(charms[k]);
        }
        KeyboardWalk walk = walk_through(grid, start, stops, true, timing);
        if (walk.reachable && (!best.reachable || walk.countdown_seconds() < best.countdown_seconds()))
            best = walk;
    }
    return best;
}
