// Map sources: rows flip so the last line is row 0, every character maps to its code, bad sources name their line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/level_file.h"
#include "level_source.h"

namespace {

// Cells are stored row by row, GRID_COLUMNS to a row, so (column, row) is found at row *
// GRID_COLUMNS + column, with row 0 being the source's last line.
int cell(const LevelGrid& grid, int column, int row) { return grid.cells[row * GRID_COLUMNS + column]; }

// 48 rows: a tree border around ground; row_edits replace whole lines (index 0 = top line).
std::vector<std::string> walled_rows()
{
    // Every line starts as a tree, ground, then a tree; the next line turns the first and last
    // lines into solid trees, closing the border.
    std::vector<std::string> rows(GRID_ROWS, "T" + std::string(GRID_COLUMNS - 2, '.') + "T");
    rows.front() = rows.back() = std::string(GRID_COLUMNS, 'T');
    return rows;
}

std::string source_text(const std::string& header, const std::vector<std::string>& rows)
{
    std::string text = header;
    for (const std::string& row : rows)
        text += row + "\n";
    return text;
}

TEST(LevelSource, LastLineIsRowZeroAndEveryCharacterHasItsCode)
{
    std::vector<std::string> rows = walled_rows();
    rows[0] = "#" + std::string(GRID_COLUMNS - 1, 'T');        // top-left rocks: a map row, not a comment
    // The second line holds each map character once, in the order checked in row46. After the flip
    // it becomes row 46.
    rows[1] = "T.T#~o@C>+" + std::string(GRID_COLUMNS - 11, '.') + "T";
    rows[47] = std::string(GRID_COLUMNS - 1, 'T') + "~";       // bottom-right water
    rows[30][20] = 'o';
    // The header's comment line, the trailing remark after the name, and the spaces before it must
    // all be dropped. The expected name is exactly "Test Fields".
    SourceRead read = parse_map_source(
        source_text("# a comment\nname: Test Fields   # remark\ntheme: desert\nmap:\n", rows), "t.map");
    ASSERT_TRUE(read.ok()) << read.errors.front();
    EXPECT_EQ(read.level.name, "Test Fields");

    // Through the game's own reader, as the game will see it.
    LevelFile level = parse_level_text(level_file_text(read.level));
    ASSERT_EQ(level.error, "");
    EXPECT_EQ(level.theme, 2);
    EXPECT_EQ(level.egg_count, 2);
    // The first map line is the top, so column 0 of row 47 is the rock written at the start of
    // rows[0].
    EXPECT_EQ(cell(level.grid, 0, 47), CELL_ROCK);
    EXPECT_EQ(cell(level.grid, 63, 0), CELL_WATER);
    EXPECT_EQ(cell(level.grid, 20, 17), CELL_EGG);
    const int row46[] = {CELL_TREE, CELL_GROUND, CELL_TREE, CELL_ROCK, CELL_WATER, CELL_EGG,
                         CELL_START, CELL_PROWLER, CELL_SPEED, CELL_TIME};
    for (int column = 0; column < 10; column++)
        EXPECT_EQ(cell(level.grid, column, 46), row46[column]) << "column " << column;
}

struct BadSource {
    const char* name;
    std::string text;
    // This is a substring match, so it can omit any prefix of the error text.
    const char* message;  // expected within the errors, with its file and line
};

std::vector<BadSource> bad_sources()
{
    const std::string header = "name: Bad\ntheme: grass\nmap:\n";
    std::vector<std::string> rows = walled_rows();
    std::vector<std::string> short_line = rows, unknown = rows, few = rows, extra = rows;
    short_line[9].pop_back();
    // Index 5 is reported as column 6, because columns in messages count from 1.
    unknown[20][5] = 'x';
    few.resize(47);
    extra.push_back("T.T");
    return {
        {"LineTooShort", source_text(header, short_line), "b.map:13: map line is 63 characters long"},
        {"UnknownCharacter", source_text(header, unknown), "b.map:24: unknown map character 'x' in column 6"},
        {"TooFewLines", source_text(header, few), "the map has 47 lines; it needs 48"},
        {"TextAfterMap", source_text(header, extra), "b.map:52: text after the 48 map lines"},
        {"UnknownTheme", source_text("name: Bad\ntheme: swamp\nmap:\n", rows),
         "b.map:2: theme \"swamp\" is not grass, snow or desert"},
        {"NoName", source_text("theme: snow\nmap:\n", rows), "b.map:2: no \"name:\" line"},
        {"NoMapLine", "name: Bad\ntheme: snow\n", "no \"map:\" line"},
        {"StrayHeader", source_text("name: Bad\nsize: 9\ntheme: snow\nmap:\n", rows),
         "b.map:2: expected \"name:\", \"theme:\" or \"map:\""},
    };
}

TEST(LevelSource, MalformedSourcesAreRejectedWithFileAndLine)
{
    for (const BadSource& bad : bad_sources()) {
        SourceRead read = parse_map_source(bad.text, "b.map");
        bool found = false;
        // A case passes if any one error contains the message. On failure, only the first error is
        // shown.
        for (const std::string& error : read.errors)
            found = found || error.find(bad.message) != std::string::npos;
        EXPECT_TRUE(found) << bad.name << ": wanted \"" << bad.message << "\", got "
                           << (read.errors.empty() ? "no error" : read.errors.front());
    }
}

}  // namespace
