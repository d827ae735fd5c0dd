// terrain.h -- the twelve 100 x 80 ground and obstacle tiles of the three themes
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

enum class Theme { Grass, Snow, Desert };

// What a tile shows; obstacles stand on their theme's ground.
enum class Tile { Ground, Water, Rocks, Tree };

// Paints one opaque, seamlessly repeating 100 x 80 tile.
void draw_tile(cairo_t* cr, Theme theme, Tile tile);

// File name of a tile inside sprites/<theme>/, e.g. "snow-rocks.xqd".
std::string tile_file(Theme theme, Tile tile);
std::string theme_name(Theme theme);

// Paths of the twelve tiles relative to the data folder, theme by theme.
std::vector<std::string> terrain_files();

// Draws and writes the twelve tiles.
void write_terrain(const std::string& data_dir);
