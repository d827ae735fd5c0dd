// A person's walk at the keyboard: auto-repeat timing, turns, charms and the per-level targets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level_maps.h"
#include "level_walk.h"

namespace {

// A small level drawn as a picture (level_maps.h), with its start and eggs.
LevelGrid grid_from_picture(const std::vector<std::string>& picture, GridCell& start, std::vector<GridCell>& eggs)
{
    LevelGrid grid = level_from_picture(picture).grid;
    for (int index = 0; index < GRID_CELLS; index++) {
        GridCell cell{index % GRID_COLUMNS, index / GRID_COLUMNS};
        if (grid.cells[index] == CELL_START) start = cell;
        if (grid.cells[index] == CELL_EGG) eggs.push_back(cell);
    }
    return grid;
}

struct TimingCase {
    KeyboardTiming timing;
    int steps;
    double step_time;    // when that step comes
    double run_seconds;  // what a run of that many steps costs
};

TEST(KeyboardTiming, FirstStepAtOnceThenTheDelayThenOnePerInterval)
{
    const KeyboardTiming x_default{};                 // 660 ms, 25 a second
    const KeyboardTiming desktop{0.500, 1.0 / 33};    // 500 ms, 33 a second
    const TimingCase cases[] = {
        {x_default, 0, 0.0, 0.0},
        {x_default, 1, 0.0, 0.04},
        {x_default, 2, 0.66, 0.70},
        {x_default, 3, 0.70, 0.74},
        {x_default, 17, 1.26, 1.30},  // one cell across at 6 px
        {desktop, 2, 0.50, 0.50 + 1.0 / 33},
        {desktop, 35, 0.50 + 33.0 / 33, 0.50 + 34.0 / 33},
    };
    for (const TimingCase& c : cases) {
        if (c.steps > 0) {
            EXPECT_NEAR(step_time(c.steps, c.timing), c.step_time, 1e-9) << c.steps << " steps";
        }
        EXPECT_NEAR(run_seconds(c.steps, c.timing), c.run_seconds, 1e-9) << c.steps << " steps";
    }
}

TEST(KeyboardWalk, LastRunEndsAtTheStepThatTakesTheLastEgg)
{
    // From 68 px into the start cell to the egg cell 10 cells right: the
    // reference point enters it after 156 steps of 6 px (1104 px >= 1100).
    GridCell start;
    std::vector<GridCell> eggs;
    LevelGrid grid = grid_from_picture({"TTTTTTTTTTTTT",
                                        "T@.........oT",
                                        "TTTTTTTTTTTTT"}, start, eggs);
    KeyboardWalk walk = plan_walk_without_charms(grid, start, eggs);
    ASSERT_TRUE(walk.reachable);
    ASSERT_EQ(walk.runs.size(), 1u);
    EXPECT_EQ(walk.runs[0].heading, Heading::RIGHT);
    EXPECT_EQ(walk.runs[0].steps, 156);
    EXPECT_NEAR(walk.walk_seconds, 0.66 + 154 * 0.04, 1e-9);
}

TEST(KeyboardWalk, EachTurnPaysTheDelayAgainSoFewTurnsWin)
{
    // In an open field the egg is as far by a staircase as by one corner;
    // a person takes the corner: two runs.
    GridCell start;
    std::vector<GridCell> eggs;
    LevelGrid grid = grid_from_picture({"TTTTTTTT",
                                        "T.....oT",
                                        "T......T",
                                        "T......T",
                                        "T......T",
                                        "T@.....T",
                                        "TTTTTTTT"}, start, eggs);
    KeyboardWalk walk = plan_walk_without_charms(grid, start, eggs);
    ASSERT_TRUE(walk.reachable);
    ASSERT_EQ(walk.runs.size(), 2u);
    // The reference point starts at (168, 110); the first run ends in the
    // middle of its last cell, the second on entering the egg's cell at
    // column 6, row 5. Right first: 80 steps to x 648, then 49 up to y 404,
    // 3.82 s and 2.54 s. Up first: 55 steps to y 440, then 72 right to x 600,
    // 2.82 s and 3.46 s.
    const double seconds = walk.runs[0].heading == Heading::RIGHT ? 3.82 + 2.54 : 2.82 + 3.46;
    EXPECT_NEAR(walk.walk_seconds, seconds, 1e-9);
}

TEST(KeyboardWalk, CharmsAreSteppedRoundWithoutThemAndFetchedWhenTheyPay)
{
    // A speed charm one cell off the way to a far egg, and a time charm beside the start.
    GridCell start;
    std::vector<GridCell> eggs;
    LevelGrid grid = grid_from_picture({"TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT",
                                        "T+>..............................oT",
                                        "T@...............................TT",
                                        "TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT"}, start, eggs);
    KeyboardWalk plain = plan_walk_without_charms(grid, start, eggs);
    ASSERT_TRUE(plain.reachable);
    for (GridCell cell : plain.cells) {
        int code = grid.cells[cell.row * GRID_COLUMNS + cell.column];
        EXPECT_TRUE(code != CELL_SPEED && code != CELL_TIME) << "the walk without charms took one";
    }
    EXPECT_EQ(plain.speed_charms + plain.time_charms, 0);
    EXPECT_EQ(plain.countdown_seconds(), plain.walk_seconds);

    KeyboardWalk charmed = plan_walk_with_charms(grid, start, eggs);
    ASSERT_TRUE(charmed.reachable);
    EXPECT_EQ(charmed.speed_charms, 1);
    EXPECT_EQ(charmed.time_charms, 1);
    EXPECT_NEAR(charmed.countdown_seconds(), charmed.walk_seconds - 15, 1e-9);
    EXPECT_LT(charmed.walk_seconds, plain.walk_seconds) << "9 px steps over 30 cells beat the detour";
}

// A small closed room whose walk is a few seconds: far below any level's target.
LevelFile small_level()
{
    LevelSource source;
    for (int& code : source.grid.cells)
        code = CELL_TREE;
    for (int column = 1; column <= 10; column++)
        source.grid.cells[1 * GRID_COLUMNS + column] = CELL_GROUND;
    source.grid.cells[1 * GRID_COLUMNS + 1] = CELL_START;
    source.grid.cells[1 * GRID_COLUMNS + 10] = CELL_EGG;
    return parse_level_text(level_file_text(source));
}

TEST(KeyboardTargets, RiseEvenlyFromTheFirstLevelToTheLast)
{
    EXPECT_NEAR(target_share(1), 0.20, 1e-9);
    EXPECT_NEAR(target_share(20), 0.70, 1e-9);
    EXPECT_NEAR(target_share(10) - target_share(9), 0.50 / 19, 1e-9);
}

TEST(KeyboardTargets, ALevelOffItsTargetOrWithoutTimeInHandIsReported)
{
    struct Case {
        const char* name;
        int level_number;
        CheckLimits limits;
        const char* problem;  // nullptr: the level passes
    };
    CheckLimits loose;
    loose.min_route_seconds = 0;
    loose.first_level_share = loose.last_level_share = 0.04;  // the room's walk is about 6.8 s
    CheckLimits clumsy = loose;
    clumsy.clumsy_factor = 30;
    const Case cases[] = {
        {"NoLevelNumberNoTarget", 0, CheckLimits{0.0, 1.0}, nullptr},
        {"OnTarget", 20, loose, nullptr},
        {"FarBelowTheLastLevelsTarget", 20, CheckLimits{0.0, 1.0}, "level 20 aims at 63 to 72 %"},
        {"ClumsyWalkRunsOut", 20, clumsy, "a walk 30.0 times as slow would run out"},
    };
    for (const Case& c : cases) {
        expect_report(check_level(small_level(), c.limits, c.level_number), c.name, c.problem);
    }
}

TEST(KeyboardTargets, AnEggBehindACharmLeavesNoWalkWithoutCharms)
{
    LevelSource source;
    for (int& code : source.grid.cells)
        code = CELL_TREE;
    const int row[] = {CELL_START, CELL_GROUND, CELL_TIME, CELL_EGG};
    for (int k = 0; k < 4; k++)
        source.grid.cells[1 * GRID_COLUMNS + 1 + k] = row[k];
    LevelReport report = check_level(parse_level_text(level_file_text(source)), CheckLimits{0.0, 1.0}, 20);
    ASSERT_FALSE(report.passed());
    EXPECT_NE(report.problems.back().find("only be reached over a charm"), std::string::npos) << report.problems.back();
}

}  // namespace
