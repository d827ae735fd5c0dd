// level_map.cpp -- reads a level's source map (name, theme and the 64 x 48 character grid)
#include "level_map.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

constexpr const char* MAP_CHARACTERS = ".T#~o@C>+";

std::string trim(const std::string& s)
{
    // Only spaces, tabs and carriage returns are trimmed; a line that is all of these gives "".
    std::size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return "";
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// A header value without its trailing "# comment".
std::string header_value(const std::string& line)
{
    // Example: "theme: snow  # cold" gives "snow".
    std::string value = line.substr(line.find(':') + 1);
    std::size_t hash = value.find('#');
    if (hash != std::string::npos)
        value = value.substr(0, hash);
    return trim(value);
}

}  // namespace

std::optional<LevelMap> read_level_map(const std::string& path)
{
    // A missing file is not an error, but a file that exists and cannot be opened is.
    if (!std::filesystem::exists(path))
        return std::nullopt;
    std::ifstream file(path);
    if (!file)
        throw std::runtime_error("cannot open level map " + path);
    LevelMap map;
    bool in_map = false;
    std::string line;
    int number = 0;
    // number is captured by reference, so every message names the line being read when it fails.
    auto fail = [&](const std::string& why) {
        throw std::runtime_error(path + ":" + std::to_string(number) + ": " + why);
    };
    while (std::getline(file, line)) {
        number++;
        // Without this, a row of a file with CRLF endings would count 65 characters and fail the
        // length check.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (in_map) {
            // Map rows may start with '#' (rocks), so no comments in here.
            if ((int)map.rows.size() == MAP_ROWS) {
                // Once all 48 rows are read, later lines are accepted only when they are blank or
                // start with '#'.
                if (!trim(line).empty() && trim(line)[0] != '#')
                    fail("more than " + std::to_string(MAP_ROWS) + " map rows");
                continue;
            }
            // Rows are not trimmed, so leading or trailing spaces count toward the 64 characters.
            if ((int)line.size() != MAP_COLUMNS)
                fail("map row " + std::to_string(map.rows.size() + 1) + " has " + std::to_string(line.size()) +
                     " characters, expected " + std::to_string(MAP_COLUMNS));
            std::size_t bad = line.find_first_not_of(MAP_CHARACTERS);
            if (bad != std::string::npos)
                fail(std::string("unknown map character '") + line[bad] + "' in column " + std::to_string(bad));
            map.rows.push_back(line);
            continue;
        }
        std::string text = trim(line);
        if (text.empty() || text[0] == '#')
            continue;
        // rfind(prefix, 0) == 0 is a case-sensitive prefix test on the trimmed line; a repeated
        // header overwrites the earlier value.
        if (text.rfind("name:", 0) == 0)
            map.name = header_value(text);
        else if (text.rfind("theme:", 0) == 0)
            map.theme = header_value(text);
        else if (text.rfind("map:", 0) == 0)
            in_map = true;
        else
            fail("unexpected line \"" + text + "\"");
    }
    if (map.name.empty())
        fail("no \"name:\" line");
    // A missing "theme:" line leaves the theme empty, and that fails here with "".
    if (map.theme != "grass" && map.theme != "snow" && map.theme != "desert")
        fail("theme must be grass, snow or desert, not \"" + map.theme + "\"");
    // A file with no "map:" line ends up here with 0 rows.
    if ((int)map.rows.size() != MAP_ROWS)
        fail("map has " + std::to_string(map.rows.size()) + " rows, expected " + std::to_string(MAP_ROWS));
    return map;
}
