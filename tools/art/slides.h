// slides.h -- the opening slideshow: nine 500 x 100 slides, each fading in over five pictures
#pragma once

#include <string>
#include <vector>

constexpr int SLIDE_W = 500, SLIDE_H = 100, FADE_STEPS = 5;

// The slide stems in showing order.
const std::vector<std::string>& slide_stems();

// movies/blank.itr, then movies/<stem>1.itr ... <stem>5.itr for each stem.
std::vector<std::string> slide_files();

void write_slides(const std::string& data_dir);
