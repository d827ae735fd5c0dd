// level_maps.h -- small levels drawn as text pictures for the level tool tests, and what their check reports
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/level_file.h"
#include "level_check.h"
#include "level_source.h"

// Draws a small picture in the map characters into the map's lower-left
// corner (the picture's last line is row 0, as in the map sources), the rest
// ground, and reads it back through the game's reader. declared_eggs < 0
// keeps the honest count.
inline LevelFile level_from_picture(const std::vector<std::string>& picture, int declared_eggs = -1)
{
    LevelSource source;
    for (int& code : source.grid.cells)
        code = CELL_GROUND;
    const int height = (int)picture.size();
    for (int line = 0; line < height; line++) {
        for (int column = 0; column < (int)picture[line].size(); column++)
            source.grid.cells[(height - 1 - line) * GRID_COLUMNS + column] = code_for_map_char(picture[line][column]);
    }
    std::string text = level_file_text(source);
    if (declared_eggs >= 0) {
        size_t first_break = text.find('\n'), second_break = text.find('\n', first_break + 1);
        text.replace(first_break + 1, second_break - first_break - 1, std::to_string(declared_eggs));
    }
    return parse_level_text(text);
}

// The level passes (problem null) or its report names the problem.
inline void expect_report(const LevelReport& report, const char* name, const char* problem)
{
    std::string all;
    for (const std::string& found : report.problems)
        all += "\n  " + found;
    if (problem == nullptr)
        EXPECT_TRUE(report.passed()) << name << ":" << all;
    else
        EXPECT_NE(all.find(problem), std::string::npos) << name << ": wanted \"" << problem << "\", got" << all;
}
