// level_source.h -- reads a level's .map source and writes the game's level file text
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "level/level_grid.h"

// One level as drawn in its .map source.
struct LevelSource {
    std::string name;
    int theme = 0;     // 0 grass, 1 snow, 2 desert
    LevelGrid grid{};  // row 0 is the bottom row, i.e. the last map line
};

// The result of reading a source: errors are "file:line: message" lines.
struct SourceRead {
    LevelSource level;
    std::vector<std::string> errors;
    bool ok() const { return errors.empty(); }
};

// Theme word ("grass", "snow", "desert") to number, or -1.
int theme_from_word(std::string_view word);
const char* theme_word(int theme);

// Map character to cell code, or -1 for a character the format does not know.
int code_for_map_char(char c);

// Parses .map text; label names the file in error messages.
SourceRead parse_map_source(std::string_view text, const std::string& label);

// The game's level file: theme, egg count, then "code column row" per non-ground cell.
std::string level_file_text(const LevelSource& level);
