// cell_size.h -- the size of one map cell on screen, which every cell drawing shares
#pragma once

constexpr int CELL_WIDTH = 100;  // pixels
constexpr int CELL_HEIGHT = 80;  // pixels
