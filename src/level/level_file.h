// level_file.h -- reads level files: theme, egg count, then code-column-row triples
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "level/level_grid.h"

constexpr int THEME_COUNT = 3;

// What one level file holds, or why it cannot be played.
struct LevelFile {
    std::string error;                  // empty when the file is a level
    int theme = 0;
    int egg_count = 0;                  // as declared, a negative count held at 0
    LevelGrid grid{};                   // cells no triple names are CELL_GROUND
    std::vector<std::string> warnings;  // one line per triple skipped for lying off the map
};

// Reads one integer the way the C library's "%i" does (sign, 0x hex, 0 octal,
// decimal), skipping leading white space. Values beyond int saturate. Returns
// false, consuming nothing useful, when no integer starts here.
bool scan_integer(std::string_view text, size_t& pos, int& value);

// Parses a level file's text. Pure: touches no game state.
LevelFile parse_level_text(std::string_view text);

// Reads a level file into level_state (grid, theme, egg count, start offset).
// A file that is missing or not a level ends the game with a message naming it.
// Called by the level progression at every level start.
void read_level(const char* path);
