// sprites.h -- writes every sprite frame (hero, cat, eggs, charms) with its mask
#pragma once

#include <string>
#include <vector>

// One animation as stored: frame images and their masks, relative to the data folder.
struct SpriteSet {
    std::string label;
    std::vector<std::string> images;
    std::vector<std::string> masks;  // one per frame, or one shared by all frames
};

// Every sprite animation the game loads, in the order the contact sheet shows them.
std::vector<SpriteSet> sprite_sets();

// Draws and writes all sprite sets under the data folder.
void write_sprites(const std::string& data_dir);
