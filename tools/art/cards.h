// cards.h -- the twenty level cards: number, name, theme and a minimap of the level
#pragma once

#include <string>
#include <vector>

constexpr int LEVEL_COUNT = 20;

// menus/level1.mnu ... menus/level20.mnu
std::vector<std::string> card_files();

// Theme every level is built in (fixed: music and tiles rely on it).
std::string fixed_theme(int level);

// Draws each card from <levels_dir>/levelN.map; a level whose map is not
// there yet gets its card with a placeholder instead of the minimap.
void write_cards(const std::string& data_dir, const std::string& levels_dir);
