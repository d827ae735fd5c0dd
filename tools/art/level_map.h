// level_map.h -- reads a level's source map (name, theme and the 64 x 48 character grid)
#pragma once

#include <optional>
#include <string>
#include <vector>

constexpr int MAP_COLUMNS = 64, MAP_ROWS = 48;

struct LevelMap {
    std::string name;
    std::string theme;               // grass, snow or desert
    std::vector<std::string> rows;   // rows[0] is the TOP row of the map
};

// Reads a level source file. Returns nothing when the file does not exist
// (yet); throws std::runtime_error naming the file and line when it is malformed.
std::optional<LevelMap> read_level_map(const std::string& path);
