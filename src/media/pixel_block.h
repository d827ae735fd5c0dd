// pixel_block.h -- draws a loaded picture straight into the frame (screens, slides, HUD)
#pragma once

#include <SDL.h>

// Draws the picture at the current raster position, with texturing switched
// off around it (texturing on is the resting state). A missing picture draws
// nothing, so a screen whose picture failed to load stays cleared.
void draw_pixel_block(const SDL_Surface* image);
