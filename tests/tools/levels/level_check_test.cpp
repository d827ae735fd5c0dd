// Level rules: small purpose-built maps that each break one rule, and route estimates on maps of known length.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level_maps.h"

namespace {

// Route time is not what these maps are about.
const CheckLimits ANY_ROUTE{0.0, 1.0};

struct RuleCase {
    const char* name;
    std::vector<std::string> picture;
    int declared_eggs;
    CheckLimits limits;
    const char* problem;  // nullptr: the level passes
};

const RuleCase RULE_CASES[] = {
    {"FairRoomPasses",
     {"TTTTTTTTTT",
      "T@...o..+T",
      "T..###...T",
      "T.o#..>.oT",
      "TTTTTTTTTT"}, -1, ANY_ROUTE, nullptr},
    {"NoStart",
     {"TTTTTTTTTT",
      "T....o...T",
      "TTTTTTTTTT"}, -1, ANY_ROUTE, "no start cell"},
    {"TwoStarts",
     {"TTTTTTTTTT",
      "T@...o..@T",
      "TTTTTTTTTT"}, -1, ANY_ROUTE, "2 start cells"},
    {"HoleInsideBorderLeaksToTheEdge",
     {"TTTTTTTTTT",
      "T@...o....",
      "TTTTTTTTTT"}, -1, ANY_ROUTE, "the playable area reaches the map edge"},
    {"HoleOnTheMapEdge",
     {"TTTTTTTTTT",
      ".@...o...T",
      "TTTTTTTTTT"}, -1, ANY_ROUTE, "reaches the map edge at column 0, row 1"},
    {"CatOnTheEdgeIsNoWall",
     {"TTTTTTTTTT",
      "C@...o...T",
      "TTTTTTTTTT"}, -1, ANY_ROUTE, "reaches the map edge at column 0, row 1"},
    {"EggWalledOff",
     {"TTTTTTTTTT",
      "T@...#o#.T",
      "T....###.T",
      "TTTTTTTTTT"}, -1, ANY_ROUTE, "egg at column 6, row 2 is walled off"},
    {"EggOnlyPastACat",
     {"TTTTTTTTTT",
      "T@...#o#.T",
      "T....#C#.T",
      "T........T",
      "TTTTTTTTTT"}, -1, ANY_ROUTE, "egg at column 6, row 3 can only be reached past a cat"},
    {"CharmWalledOff",
     {"TTTTTTTTTT",
      "T@.o.~+~.T",
      "T....~~~.T",
      "TTTTTTTTTT"}, -1, ANY_ROUTE, "charm at column 6, row 2 is walled off"},
    {"DeclaredCountDiffers",
     {"TTTTTTTTTT",
      "T@.o.o...T",
      "TTTTTTTTTT"}, 3, ANY_ROUTE, "declares 3 eggs but the map holds 2"},
    {"NoEggs",
     {"TTTTTTTTTT",
      "T@.......T",
      "TTTTTTTTTT"}, -1, ANY_ROUTE, "holds no eggs"},
    {"RouteUnderTheFloor",
     {"TTTTTTTTTT",
      "T@.o.o...T",
      "TTTTTTTTTT"}, -1, CheckLimits{}, "shorter than the 20 s floor"},
    {"RouteOverTheCeiling",
     {"TTTTTTTTTT",
      "T@.o.o...T",
      "TTTTTTTTTT"}, -1, CheckLimits{0.0, 0.01}, "more than 1 % of the 181 s countdown"},
};

TEST(LevelRules, EachBrokenRuleIsReported)
{
    for (const RuleCase& c : RULE_CASES) {
        expect_report(check_level(level_from_picture(c.picture, c.declared_eggs), c.limits), c.name, c.problem);
    }
}

TEST(LevelRules, CountsCatsAndCharms)
{
    LevelReport report = check_level(level_from_picture({"TTTTTTTTTT",
                                                          "T@.o>.C..T",
                                                          "T.C.+.>.oT",
                                                          "TTTTTTTTTT"}), ANY_ROUTE);
    EXPECT_TRUE(report.passed());
    EXPECT_EQ(report.cats, 2);
    EXPECT_EQ(report.speed_charms, 2);
    EXPECT_EQ(report.time_charms, 1);
    EXPECT_EQ(report.egg_cells, 2);
}

struct RouteCase {
    const char* name;
    std::vector<std::string> picture;
    int horizontal_cells;
    int vertical_cells;
};

const RouteCase ROUTE_CASES[] = {
    // Ten cells across at 100 px: 1000 px at 150 px a second.
    {"Across", {"TTTTTTTTTTTTT",
                "T@.........oT",
                "TTTTTTTTTTTTT"}, 10, 0},
    // Ten cells up at 80 px.
    {"Up", {"TTT", "ToT", "T.T", "T.T", "T.T", "T.T", "T.T", "T.T", "T.T", "T.T", "T.T", "T@T", "TTT"}, 0, 10},
    // The wall forces the walk round through the gap at the bottom.
    {"RoundAWall", {"TTTTTTT",
                    "T@.#.oT",
                    "T..#..T",
                    "T.....T",
                    "TTTTTTT"}, 4, 4},
    // The straight way passes a cat; the walk steps round it.
    {"RoundACat", {"TTTTTTTT",
                   "T@..C.oT",
                   "T......T",
                   "TTTTTTTT"}, 5, 2},
    // Nearest egg first would go right 1, back left 3, then right 12 (16 cells);
    // the good route takes the left egg first: 2 + 3 + 9 = 14.
    {"BetterThanNearestFirst", {"TTTTTTTTTTTTTTT",
                                "To.@o........oT",
                                "TTTTTTTTTTTTTTT"}, 14, 0},
};

TEST(LevelRoute, WalksHorizontalAndVerticalCellsAtTheirOwnWidths)
{
    for (const RouteCase& c : ROUTE_CASES) {
        LevelReport report = check_level(level_from_picture(c.picture), ANY_ROUTE);
        EXPECT_TRUE(report.passed()) << c.name;
        EXPECT_EQ(report.route.total.horizontal_cells, c.horizontal_cells) << c.name;
        EXPECT_EQ(report.route.total.vertical_cells, c.vertical_cells) << c.name;
        double pixels = c.horizontal_cells * 100.0 + c.vertical_cells * 80.0;
        EXPECT_NEAR(report.route_seconds, pixels / 6 / 25, 1e-9) << c.name;
        EXPECT_NEAR(report.countdown_share, report.route_seconds / 181, 1e-9) << c.name;
    }
}

}  // namespace
