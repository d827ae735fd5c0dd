// screens.h -- the full-screen 800 x 600 menus: main menu, instructions, level lost, game over, victory, credits
#pragma once

#include <string>
#include <vector>

constexpr int SCREEN_W = 800, SCREEN_H = 600;

// menus/<name>.mnu for each screen, in the order drawn.
std::vector<std::string> screen_files();

// Draws each screen from its wording in <art_dir>/screens/<name>.txt.
void write_screens(const std::string& data_dir, const std::string& art_dir);
