// The one mapping from scroll position to the cell under the player, and the start cell.
#include <gtest/gtest.h>

#include "level/level_file.h"
#include "level/level_grid.h"

namespace {

struct CellCase {
    int x, y;
    int column, row;  // -1: outside the map
};

// Row 0 is y = 250 (start cell (0, 0) puts the offset at (312, 250)).
const CellCase CELL_CASES[] = {
    {312, 250, 0, 0},
    {281, 250, 0, 0},
    {280, 250, 1, 0},
    {479, 250, 0, 0},     // 99 pixels left of the map still reads column 0
    {480, 250, -1, -1},   // a whole cell outside: off the map
    {312, 359, 0, 0},     // 79 pixels below the map still reads row 0
    {312, 360, -1, -1},
    {-688, -550, 10, 10},
    {380 - 6399, 280 - 3839, 63, 47},
    {380 - 6400, 250, -1, -1},  // column 64 would be the next row's first cell
    {312, 280 - 3840, -1, -1},
};

TEST(CellAt, MapsOffsetsToCellsAndNothingOffTheMap)
{
    reset_level_state();
    for (const CellCase& c : CELL_CASES) {
        int* cell = cell_at(c.x, c.y);
        if (c.column < 0) {
            EXPECT_EQ(cell, nullptr) << "offset " << c.x << "," << c.y;
            EXPECT_TRUE(is_blocked(c.x, c.y)) << "offset " << c.x << "," << c.y;
        } else {
            ASSERT_NE(cell, nullptr) << "offset " << c.x << "," << c.y;
            EXPECT_EQ(cell - level_state.grid.cells, c.row * GRID_COLUMNS + c.column) << "offset " << c.x << "," << c.y;
        }
    }
}

TEST(CellAt, OnlyTreesRocksAndWaterBlock)
{
    reset_level_state();
    for (int code = -1; code <= 12; code++) {
        level_state.grid.cells[0] = code;
        EXPECT_EQ(is_blocked(312, 250), code == CELL_TREE || code == CELL_ROCK || code == CELL_WATER) << code;
    }
}

struct StartCase {
    const char* name;
    const char* text;
    Offset start;
};

TEST(FindStart, LowestColumnThenLowestRowWinsAndNoStartMeansCellZero)
{
    const StartCase cases[] = {
        {"corner", "0 0 9 0 0", {312, 250}},
        {"column before row", "0 0 9 4 0 9 3 40", {312 - 300, 250 - 3200}},
        {"lower row in a column", "0 0 9 3 40 9 3 2", {312 - 300, 250 - 160}},
        {"none", "0 0 8 1 1", {312, 250}},
    };
    for (const StartCase& c : cases)
        EXPECT_EQ(find_start_offset(parse_level_text(c.text).grid), c.start) << c.name;
}

}  // namespace
