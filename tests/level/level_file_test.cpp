// Level file reader: the worked example, integer forms, and every kind of bad input.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <fstream>
#include <string>
#include <vector>

#include "level/level_file.h"
#include "level/level_grid.h"

namespace {

// Cells are stored row by row, GRID_COLUMNS to a row.
int cell(const LevelGrid& grid, int column, int row) { return grid.cells[row * GRID_COLUMNS + column]; }

struct PlacedCell {
    int column, row, code;
};

struct ReaderCase {
    const char* name;
    const char* text;
    // Error cases only check that this text appears in the error, and skip every other field.
    std::string error_contains;  // empty: the file is a level
    int theme;
    int eggs;
    // Only the listed cells are checked; the rest of the grid is not.
    std::vector<PlacedCell> cells;
    size_t warnings;
};

// A file is a theme, an egg count, then triples of code, column and row. The integers may be octal
// (010 is 8), hex or signed, and "08" reads as 0 then 8. A word ends the list. An incomplete last
// triple is dropped, so "7 3" leaves cell 3,0 at 0. Each off-map triple warns once (columns 0..63,
// rows 0..47 here). A huge column saturates and is off the map.
const ReaderCase READER_CASES[] = {
    {"WorkedExample", "0 3 8 5 5 8 6 5 8 7 5 9 10 10", "", 0, 3, {{5, 5, 8}, {6, 5, 8}, {7, 5, 8}, {10, 10, 9}}, 0},
    {"OctalAndHex", "1 010 0x8 1 2 010 3 4", "", 1, 8, {{1, 2, 8}, {3, 4, 8}}, 0},
    {"ZeroEightIsTwoIntegers", "2 08 1 2", "", 2, 0, {{1, 2, 8}}, 0},
    {"SignsAndUpperHex", "0 +2 -1 0X3F 0", "", 0, 2, {{63, 0, -1}}, 0},
    {"WordEndsTheList", "0 1 8 1 1 end 8 2 2", "", 0, 1, {{1, 1, 8}, {2, 2, 0}}, 0},
    {"LoneCodeAtEndDropped", "0 1 8 1 1 7", "", 0, 1, {{1, 1, 8}}, 0},
    {"TripleWithoutRowDropped", "0 1 8 1 1 7 3", "", 0, 1, {{1, 1, 8}, {3, 0, 0}}, 0},
    {"LaterTripleWins", "0 0 6 4 4 8 4 4", "", 0, 0, {{4, 4, 8}}, 0},
    {"OddCodesKept", "0 0 12 1 1 -1 2 2", "", 0, 0, {{1, 1, 12}, {2, 2, -1}}, 0},
    {"OffMapTriplesSkipped", "0 0 6 64 0 6 0 48 6 -1 5 6 5 -1 6 63 47", "", 0, 0, {{63, 47, 6}}, 4},
    {"HugeNumbersSaturate", "0 99999999999 6 99999999999 1", "", 0, 2147483647, {}, 1},
    {"NegativeEggCountsAreNone", "0 -1", "", 0, 0, {}, 0},
    {"SmallestIntEggCountIsNone", "0 -2147483648 8 1 1", "", 0, 0, {{1, 1, 8}}, 0},
    {"HugeNegativeEggCountIsNone", "0 -99999999999", "", 0, 0, {}, 0},
    {"LinesCarryNoMeaning", "0\n\t2\r\n8 1\n1 8\n2 2", "", 0, 2, {{1, 1, 8}, {2, 2, 8}}, 0},
    {"EmptyFile", "", "no theme", 0, 0, {}, 0},
    {"NoEggCount", "1", "no egg count", 0, 0, {}, 0},
    {"WordForEggCount", "1 many", "no egg count", 0, 0, {}, 0},
    {"ThemeTooLarge", "3 0", "theme 3", 0, 0, {}, 0},
    {"ThemeNegative", "-1 0", "theme -1", 0, 0, {}, 0},
};

// Names the case instead of dumping its bytes in test listings.
void PrintTo(const ReaderCase& c, std::ostream* out) { *out << c.name; }

// Each entry of READER_CASES runs as its own test, named by the generator at INSTANTIATE.
class LevelReader : public testing::TestWithParam<ReaderCase> {};

TEST_P(LevelReader, ReadsTheFileAsTheGameShould)
{
    const ReaderCase& c = GetParam();
    LevelFile level = parse_level_text(c.text);
    // An expected error ends the case before the level fields are checked.
    if (!c.error_contains.empty()) {
        EXPECT_NE(level.error.find(c.error_contains), std::string::npos) << "error was: " << level.error;
        return;
    }
    // ASSERT stops the case when an unexpected error appears, so the level fields are not checked
    // against a failed read.
    ASSERT_EQ(level.error, "");
    EXPECT_EQ(level.theme, c.theme);
    EXPECT_EQ(level.egg_count, c.eggs);
    for (const PlacedCell& p : c.cells)
        EXPECT_EQ(cell(level.grid, p.column, p.row), p.code) << "cell " << p.column << "," << p.row;
    EXPECT_EQ(level.warnings.size(), c.warnings);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelReader, testing::ValuesIn(READER_CASES),
                         [](const testing::TestParamInfo<ReaderCase>& info) { return info.param.name; });

TEST(LevelReader, UnnamedCellsAreGround)
{
    // Only cell 5,5 is named, so every other cell must read CELL_GROUND.
    LevelFile level = parse_level_text("0 1 8 5 5");
    int non_ground = 0;
    for (int code : level.grid.cells)
        non_ground += code != CELL_GROUND;
    EXPECT_EQ(non_ground, 1);
}

// Each test writes its own level file and removes it in TearDown.
class ReadLevelFile : public testing::Test {
protected:
    // One file per test and process: ctest runs these tests side by side.
    std::string path = testing::TempDir() + "eggwalk_level_" +
                       testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                       std::to_string(getpid()) + ".dat";
    // The temporary ofstream is closed at the end of the statement, so the file is complete before
    // read_level opens it.
    void write(const std::string& text) { std::ofstream(path) << text; }
    void TearDown() override { std::remove(path.c_str()); }
};

TEST_F(ReadLevelFile, FillsTheLevelRecordAndFindsTheStart)
{
    write("0 3 8 5 5 8 6 5 8 7 5 9 10 10");
    reset_level_state();
    read_level(path.c_str());
    EXPECT_EQ(level_state.level_theme, 0);
    EXPECT_EQ(level_state.eggs_left, 3);
    // This test and WarnsOncePerOffMapTriple agree on offsets of 312 − 100·column across and 250 −
    // 80·row down. The start cell at 10,10 gives 312 − 1000 = −688 and 250 − 800 = −550.
    EXPECT_EQ(level_state.start_offset, (Offset{-688, -550}));
    int* start = cell_at(-688, -550);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(*start, CELL_START);
}

TEST_F(ReadLevelFile, WarnsOncePerOffMapTriple)
{
    // Column 70 is off the map. The triple after it must still be placed, so one bad triple does
    // not stop the read.
    write("0 0 6 70 3 8 1 1");
    testing::internal::CaptureStderr();
    read_level(path.c_str());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(path), std::string::npos);
    EXPECT_NE(err.find("6 70 3"), std::string::npos);
    // One newline in the captured output means exactly one warning line for the one bad triple.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
    EXPECT_EQ(*cell_at(312 - 100, 250 - 80), CELL_EGG);
}

// The file reader's errors show as text in a returned record, but read_level ends the process with
// status 1 and a message naming the file or the fault.
TEST_F(ReadLevelFile, BrokenFilesEndTheGameNamingTheFile)
{
    EXPECT_EXIT(read_level("/nonexistent/level1.dat"), testing::ExitedWithCode(1),
                "cannot open level file /nonexistent/level1.dat");
    write("7 0");
    EXPECT_EXIT(read_level(path.c_str()), testing::ExitedWithCode(1), "theme 7 is not 0, 1 or 2");
    write("1");
    EXPECT_EXIT(read_level(path.c_str()), testing::ExitedWithCode(1), "no egg count");
}

}  // namespace
