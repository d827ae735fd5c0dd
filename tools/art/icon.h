// icon.h -- the game's icon, Qo with an egg, as PNGs of the usual menu sizes and as SVG
#pragma once

#include <string>

// Pixel sizes of the PNG icons; desktops pick the nearest for menus and docks.
inline constexpr int ICON_PNG_SIZES[] = {16, 24, 32, 48, 64, 128, 256};

// The PNG of one size: eggwalk.png at 256, eggwalk-<size>.png below it.
std::string icon_png_name(int size);

// Writes every PNG size and <out_dir>/eggwalk.svg.
void write_icon(const std::string& out_dir);
