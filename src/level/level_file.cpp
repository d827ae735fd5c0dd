// level_file.cpp -- level file reader
#include "level/level_file.h"

#include <climits>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/fatal.h"

namespace {

// A real level is a few tens of kilobytes; anything far larger is not one.
constexpr std::streamoff MAX_LEVEL_FILE_BYTES = 4 * 1024 * 1024;

bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int digit_value(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

bool place_triple(LevelFile& level, int code, int column, int row)
{
    if (column < 0 || column >= GRID_COLUMNS || row < 0 || row >= GRID_ROWS)
        return false;
    level.grid.cells[row * GRID_COLUMNS + column] = code;
    return true;
}

}  // namespace

bool scan_integer(std::string_view text, size_t& pos, int& value)
{
    while (pos < text.size() && is_space(text[pos]))
        pos++;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        pos++;
    }
    if (pos >= text.size() || digit_value(text[pos]) > 9)
        return false;

    int base = 10;
    if (text[pos] == '0') {
        base = 8;
        pos++;
        if (pos < text.size() && (text[pos] == 'x' || text[pos] == 'X')) {
            base = 16;
            pos++;  // "0x" with no hex digit after it still reads as zero
        }
    }
    long long magnitude = 0;
    while (pos < text.size() && digit_value(text[pos]) < base) {
        magnitude = magnitude * base + digit_value(text[pos]);
        if (magnitude > (long long)INT_MAX + 1)
            magnitude = (long long)INT_MAX + 1;
        pos++;
    }
    long long signed_value = negative ? -magnitude : magnitude;
    if (signed_value > INT_MAX) signed_value = INT_MAX;
    value = (int)signed_value;
    return true;
}

LevelFile parse_level_text(std::string_view text)
{
    LevelFile level;
    size_t pos = 0;
    if (!scan_integer(text, pos, level.theme)) {
        level.error = "no theme number at the start of the file";
        return level;
    }
    if (level.theme < 0 || level.theme >= THEME_COUNT) {
        level.error = "theme " + std::to_string(level.theme) + " is not 0, 1 or 2";
        return level;
    }
    if (!scan_integer(text, pos, level.egg_count)) {
        level.error = "no egg count after the theme";
        return level;
    }
    // A negative count wins the level at its first frame just as 0 does; held
    // at 0, collecting eggs (which arrow keys can still do on the screens after
    // play) counts down from there and can never run past the smallest int.
    if (level.egg_count < 0)
        level.egg_count = 0;
    // The cell list ends at the end of the file or at the first token that is
    // not an integer; a triple missing its column or row is dropped.
    int code, column, row;
    while (scan_integer(text, pos, code) && scan_integer(text, pos, column) && scan_integer(text, pos, row)) {
        if (!place_triple(level, code, column, row)) {
            level.warnings.push_back("cell " + std::to_string(code) + " " + std::to_string(column) + " " +
                                     std::to_string(row) + " lies outside the 64 x 48 map; skipped");
        }
    }
    return level;
}

void read_level(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        fatal_exit(std::string("cannot open level file ") + path);
    file.seekg(0, std::ios::end);
    std::streamoff size = file.tellg();
    if (size < 0 || size > MAX_LEVEL_FILE_BYTES)
        fatal_exit(std::string("level file ") + path + " is too large to be a level");
    file.seekg(0);
    std::ostringstream contents;
    contents << file.rdbuf();

    LevelFile level = parse_level_text(contents.str());
    if (!level.error.empty())
        fatal_exit(std::string("level file ") + path + ": " + level.error);
    for (const std::string& warning : level.warnings)
        std::fprintf(stderr, "eggwalk: %s: %s\n", path, warning.c_str());

    level_state.grid = level.grid;
    level_state.level_theme = level.theme;
    level_state.eggs_left = level.egg_count;
    find_start();
}
