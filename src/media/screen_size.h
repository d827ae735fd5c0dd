// screen_size.h -- the game's picture in pixels, which the display, play and the pause share
#pragma once

constexpr int SCREEN_WIDTH = 800;
constexpr int SCREEN_HEIGHT = 600;
