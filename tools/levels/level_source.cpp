// level_source.cpp -- .map source reader and level file writer
#include "level_source.h"

#include <sstream>

namespace {

// Trims only spaces and tabs; a line of nothing but those gives an empty string.
std::string trim(std::string_view s)
{
    size_t begin = s.find_first_not_of(" \t");
    if (begin == std::string_view::npos)
        return "";
    size_t end = s.find_last_not_of(" \t");
    return std::string(s.substr(begin, end - begin + 1));
}

// Header values may carry a trailing "# remark".
std::string header_value(std::string_view rest)
{
    // With no '#', find gives npos and substr keeps the whole rest.
    size_t hash = rest.find('#');
    return trim(rest.substr(0, hash));
}

bool is_blank_or_comment(std::string_view line)
{
    std::string t = trim(line);
    return t.empty() || t[0] == '#';
}

}  // namespace

int theme_from_word(std::string_view word)
{
    if (word == "grass") return 0;
    if (word == "snow") return 1;
    if (word == "desert") return 2;
    return -1;
}

const char* theme_word(int theme)
{
    switch (theme) {
    case 0: return "grass";
    case 1: return "snow";
    case 2: return "desert";
    default: return "?";
    }
}

// Any character not listed, including a space, gives -1, which the parser reports and replaces
// with ground.
int code_for_map_char(char c)
{
    switch (c) {
    case '.': return CELL_GROUND;
    case 'T': return CELL_TREE;
    case '#': return CELL_ROCK;
    case '~': return CELL_WATER;
    case 'o': return CELL_EGG;
    case '@': return CELL_START;
    case 'C': return CELL_PROWLER;
    case '>': return CELL_SPEED;
    case '+': return CELL_TIME;
    default: return -1;
    }
}

// Errors are collected rather than stopping at the first, except where no map rows can be read at
// all.
SourceRead parse_map_source(std::string_view text, const std::string& label)
{
    SourceRead read;
    std::vector<std::string> lines;
    {
        std::string all(text);
        std::istringstream in(all);
        std::string line;
        // getline drops the newline and the carriage return is removed by hand so files with CRLF
        // endings read the same; a final newline adds no empty line.
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
        }
    }
    // Messages use line numbers counted from 1, so index 4 is reported as label:5.
    auto fail = [&](size_t index, const std::string& message) {
        read.errors.push_back(label + ":" + std::to_string(index + 1) + ": " + message);
    };

    // Header: comments, "name:", "theme:", then "map:". The map rows follow
    // verbatim, so a row starting with rocks is never taken for a comment.
    bool have_name = false, have_theme = false;
    size_t index = 0;
    // The loop leaves index on the "map:" line, or at lines.size() when there is none.
    for (; index < lines.size(); index++) {
        const std::string& line = lines[index];
        if (is_blank_or_comment(line))
            continue;
        size_t colon = line.find(':');
        // A line without a colon takes the whole line as its key and falls through to the
        // unknown-key error.
        std::string key = colon == std::string::npos ? trim(line) : trim(std::string_view(line).substr(0, colon));
        std::string value = colon == std::string::npos ? "" : header_value(std::string_view(line).substr(colon + 1));
        if (key == "map" && colon != std::string::npos) {
            if (!value.empty())
                fail(index, "nothing may follow \"map:\" on its line");
            break;
        }
        // Keys are matched exactly; a second name or theme line overwrites the first without an
        // error.
        if (key == "name" && colon != std::string::npos) {
            if (value.empty())
                fail(index, "the level name is empty");
            read.level.name = value;
            have_name = true;
        } else if (key == "theme" && colon != std::string::npos) {
            read.level.theme = theme_from_word(value);
            if (read.level.theme < 0)
                fail(index, "theme \"" + value + "\" is not grass, snow or desert");
            have_theme = true;
        } else {
            fail(index, "expected \"name:\", \"theme:\" or \"map:\", found \"" + trim(line) + "\"");
        }
    }
    if (index >= lines.size()) {
        fail(lines.empty() ? 0 : lines.size() - 1, "no \"map:\" line");
        return read;
    }
    if (!have_name)
        fail(index, "no \"name:\" line before the map");
    if (!have_theme)
        fail(index, "no \"theme:\" line before the map");

    size_t first_row = index + 1;
    // Map lines run top to bottom while grid rows count from the bottom, so the first map line
    // fills row GRID_ROWS - 1.
    for (int row_from_top = 0; row_from_top < GRID_ROWS; row_from_top++) {
        size_t at = first_row + row_from_top;
        if (at >= lines.size()) {
            fail(lines.size() - 1, "the map has " + std::to_string(row_from_top) + " lines; it needs " +
                                       std::to_string(GRID_ROWS));
            return read;
        }
        const std::string& line = lines[at];
        // A line of the wrong length is skipped whole, leaving that grid row as the
        // default-initialised grid had it.
        if ((int)line.size() != GRID_COLUMNS) {
            fail(at, "map line is " + std::to_string(line.size()) + " characters long; it must be " +
                         std::to_string(GRID_COLUMNS));
            continue;
        }
        int row = GRID_ROWS - 1 - row_from_top;
        for (int column = 0; column < GRID_COLUMNS; column++) {
            int code = code_for_map_char(line[column]);
            if (code < 0) {
                fail(at, std::string("unknown map character '") + line[column] + "' in column " +
                             std::to_string(column + 1));
                // Ground stands in so the rest of the row still loads.
                code = CELL_GROUND;
            }
            read.level.grid.cells[row * GRID_COLUMNS + column] = code;
        }
    }
    // Blank and comment lines may follow the map; only the first other line is reported.
    for (size_t at = first_row + GRID_ROWS; at < lines.size(); at++) {
        if (!is_blank_or_comment(lines[at])) {
            fail(at, "text after the 48 map lines");
            break;
        }
    }
    return read;
}

std::string level_file_text(const LevelSource& level)
{
    int eggs = 0;
    // The egg count is taken from the grid, not from the source, so it always matches the cells
    // written below.
    for (int code : level.grid.cells)
        eggs += code == CELL_EGG;
    std::string out = std::to_string(level.theme) + "\n" + std::to_string(eggs) + "\n";
    // Top row first, like the source, so the file reads in the same order as the map.
    for (int row = GRID_ROWS - 1; row >= 0; row--) {
        for (int column = 0; column < GRID_COLUMNS; column++) {
            int code = level.grid.cells[row * GRID_COLUMNS + column];
            // Ground cells are left out; the row written is still counted from the bottom, so an
            // egg at column 3 of the bottom row appears last as its code followed by 3 and 0.
            if (code != CELL_GROUND)
                out += std::to_string(code) + " " + std::to_string(column) + " " + std::to_string(row) + "\n";
        }
    }
    return out;
}
