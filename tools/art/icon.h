// icon.h -- the game's icon, Qo with an egg, as a 256 x 256 PNG and as SVG
#pragma once

#include <string>

// Writes <out_dir>/eggwalk.png and <out_dir>/eggwalk.svg.
void write_icon(const std::string& out_dir);
