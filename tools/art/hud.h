// hud.h -- the play screen's bottom banner, its ten digits and the clock's colon
#pragma once

#include <string>
#include <vector>

constexpr int BANNER_W = 800, BANNER_H = 48;
constexpr int DIGIT_W = 30, COLON_W = 14;
// Where the game paints the clock and the egg count over the banner.
constexpr int HUD_CLOCK_X = 225, HUD_EGGS_X = 675;

// Paths (relative to the data folder): the banner, digits 0-9, the colon.
std::vector<std::string> hud_files();

void write_hud(const std::string& data_dir);
