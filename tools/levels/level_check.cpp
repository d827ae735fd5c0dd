// level_check.cpp -- start, enclosure, egg count, reachability and route-time rules
#include "level_check.h"

#include <algorithm>
#include <cstdio>

#include "level/countdown.h"
#include "level/progression.h"

namespace {

// Position text shared by the problem messages.
std::string at_text(GridCell cell)
{
    return "column " + std::to_string(cell.column) + ", row " + std::to_string(cell.row);
}

// True for cells in the outermost column or row.
bool on_edge(GridCell cell)
{
    return cell.column == 0 || cell.row == 0 || cell.column == GRID_COLUMNS - 1 || cell.row == GRID_ROWS - 1;
}

// Only blocking terrain is closed: cats and charms count as open, so this search shows where the
// player could get at all.
bool is_open_cell(int code) { return !is_blocking_code(code); }

}  // namespace

// Problems are collected rather than stopping at the first where the checks allow. It returns
// early on a parse error, a start count other than one, an egg route that cannot be completed or a
// missing walk without charms, and figures not reached keep their zero defaults.
LevelReport check_level(const LevelFile& level, const CheckLimits& limits, int level_number)
{
    LevelReport report;
    if (!level.error.empty()) {
        report.problems.push_back("not a level file: " + level.error);
        return report;
    }
    // Every parser warning becomes a problem, so any warning fails the level.
    for (const std::string& warning : level.warnings)
        report.problems.push_back(warning);

    const LevelGrid& grid = level.grid;
    std::vector<GridCell> starts, eggs, charms;
    for (int row = 0; row < GRID_ROWS; row++) {
        for (int column = 0; column < GRID_COLUMNS; column++) {
            int code = grid.cells[row * GRID_COLUMNS + column];
            GridCell cell{column, row};
            // Each cell joins at most one list; ground and blocking codes raise nothing, and any
            // other unlisted code is reported.
            if (code == CELL_START) starts.push_back(cell);
            else if (code == CELL_EGG) eggs.push_back(cell);
            else if (code == CELL_SPEED || code == CELL_TIME) charms.push_back(cell);
            else if (is_prowler_code(code)) report.cats++;
            else if (code != CELL_GROUND && !is_blocking_code(code))
                report.problems.push_back("unknown cell code " + std::to_string(code) + " at " + at_text(cell));
            // Both charm kinds share the charms list, so their separate counts are kept here.
            report.speed_charms += code == CELL_SPEED;
            report.time_charms += code == CELL_TIME;
        }
    }
    report.egg_cells = (int)eggs.size();
    report.declared_eggs = level.egg_count;

    // A wrong declared count and an empty map are reported separately; an empty map with a
    // declared count of zero gets only the second.
    if (level.egg_count != report.egg_cells)
        report.problems.push_back("the file declares " + std::to_string(level.egg_count) + " eggs but the map holds " +
                                  std::to_string(report.egg_cells));
    if (eggs.empty())
        report.problems.push_back("the map holds no eggs, so there is nothing to collect");
    // Every search below starts from the single start cell, so zero or several starts end the
    // check here.
    if (starts.size() != 1) {
        report.problems.push_back(starts.empty() ? std::string("no start cell")
                                                 : std::to_string(starts.size()) + " start cells; there must be one");
        return report;
    }
    const GridCell start = starts[0];

    // The game reads the map edge's cells even a little beyond it, so the edge
    // itself must hold the player in: nothing reachable may lie on it.
    GridSearch open(grid, start, is_open_cell);
    // Scans row by row and stops at the first reachable edge cell, so at most one leak is
    // reported.
    for (int index = 0; index < GRID_CELLS; index++) {
        GridCell cell{index % GRID_COLUMNS, index / GRID_COLUMNS};
        if (on_edge(cell) && open.reaches(cell)) {
            report.problems.push_back("the playable area reaches the map edge at " + at_text(cell));
            break;
        }
    }

    // The safe search may not cross cells that is_safe_cell rejects; a cell the open search
    // reaches but this one does not can only be reached past a cat.
    GridSearch safe(grid, start, is_safe_cell);
    auto check_reach = [&](const std::vector<GridCell>& cells, const char* what) {
        for (GridCell cell : cells) {
            if (safe.reaches(cell))
                continue;
            report.problems.push_back(std::string(what) + " at " + at_text(cell) +
                                      (open.reaches(cell) ? " can only be reached past a cat" : " is walled off"));
        }
    };
    check_reach(eggs, "egg");
    check_reach(charms, "charm");

    // With no eggs there is no route to time, so the time figures stay zero.
    report.route = plan_route(grid, start, eggs);
    if (!report.route.total.reachable || eggs.empty())
        return report;
    report.route_seconds = ideal_seconds(report.route.total);
    const double countdown_seconds = COUNTDOWN_MS / 1000.0;
    // e.g. a 150 s route against a 180 s countdown gives 0.83, just under the default 0.85
    // ceiling.
    report.countdown_share = report.route_seconds / countdown_seconds;
    char figure[160];
    if (report.countdown_share > limits.max_countdown_share) {
        std::snprintf(figure, sizeof figure, "the egg route takes %.1f s, more than %.0f %% of the %.0f s countdown",
                      report.route_seconds, limits.max_countdown_share * 100, countdown_seconds);
        report.problems.push_back(figure);
    }
    if (report.route_seconds < limits.min_route_seconds) {
        std::snprintf(figure, sizeof figure, "the egg route takes %.1f s, shorter than the %.0f s floor",
                      report.route_seconds, limits.min_route_seconds);
        report.problems.push_back(figure);
    }

    report.walk = plan_walk_without_charms(grid, start, eggs);
    report.walk_with_charms = plan_walk_with_charms(grid, start, eggs);
    // Numbers outside 1..LEVEL_COUNT skip the target and clumsy checks, and lacking a charmless
    // walk is then no problem.
    const bool shipped = level_number >= 1 && level_number <= LEVEL_COUNT;
    if (!report.walk.reachable) {
        if (shipped)
            report.problems.push_back("some egg can only be reached over a charm, so no walk without charms exists");
        return report;
    }
    // Falling back to the charmless walk means the charm figures never look worse than skipping
    // the charms.
    if (!report.walk_with_charms.reachable || report.walk_with_charms.countdown_seconds() > report.walk.walk_seconds)
        report.walk_with_charms = report.walk;  // charms are never worth less than leaving them
    report.keyboard_share = report.walk.walk_seconds / countdown_seconds;
    report.with_charms_share = report.walk_with_charms.countdown_seconds() / countdown_seconds;
    if (!shipped)
        return report;
    const double target = target_share(level_number, limits);
    const double low = target - limits.below_target;
    // With the defaults, level 1 aims at 0.20 and may lie between 0.13 and 0.25; the last level
    // aims at 0.70, and its band 0.63 to 0.75 is capped to 0.63 to 0.72.
    const double high = std::min(target + limits.above_target, limits.max_keyboard_share);
    if (report.keyboard_share < low || report.keyboard_share > high) {
        std::snprintf(figure, sizeof figure,
                      "at the keyboard the walk takes %.1f s, %.0f %% of the countdown; level %d aims at %.0f to %.0f %%",
                      report.walk.walk_seconds, report.keyboard_share * 100, level_number, low * 100, high * 100);
        report.problems.push_back(figure);
    }
    // e.g. a with-charms share of 0.6 times 1.5 is 0.9 and passes; 0.7 times 1.5 is 1.05 and
    // fails.
    if (report.with_charms_share * limits.clumsy_factor > 1.0) {
        std::snprintf(figure, sizeof figure,
                      "with charms the walk uses %.1f s of the countdown; a walk %.1f times as slow would run out",
                      report.walk_with_charms.countdown_seconds(), limits.clumsy_factor);
        report.problems.push_back(figure);
    }
    return report;
}

double target_share(int level_number, const CheckLimits& limits)
{
    // Linear from first_level_share at level 1 to last_level_share at LEVEL_COUNT; the product
    // with a double comes first, so the division is not integer division.
    return limits.first_level_share +
           (limits.last_level_share - limits.first_level_share) * (level_number - 1) / (LEVEL_COUNT - 1);
}

int expected_theme(int level_number)
{
    // Music and art are chosen per level on the strength of this table.
    static const int THEMES[LEVEL_COUNT] = {0, 0, 2, 0, 1, 1, 0, 2, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0};
    // Numbers outside the table give -1, which check_main reports as a level the game does not
    // have.
    if (level_number < 1 || level_number > LEVEL_COUNT)
        return -1;
    return THEMES[level_number - 1];
}
