// pause_banner.h -- the banner the game lays over the dimmed play picture while paused
#pragma once

#include <string>

constexpr int PAUSE_BANNER_W = 440, PAUSE_BANNER_H = 140;

// Path relative to the data folder.
std::string pause_banner_file();

void write_pause_banner(const std::string& data_dir);
