// image.h -- reads BMP files into bottom-up RGB surfaces for OpenGL
#pragma once

#include <SDL.h>

// Reads a BMP file (any depth SDL reads) into a 24-bit surface whose rows run
// bottom row first, each pixel red, green, blue, rows padded to a multiple of 4
// bytes: ready for glDrawPixels and glTexImage2D with GL_RGB. Returns nullptr
// after "Unable to load <path>: <reason>" on standard error when the file is
// missing or not a picture the game accepts. The caller frees the surface.
SDL_Surface* load_image(const char* path);

// Frees a loaded image and empties its holder; an empty holder is left alone.
void free_image(SDL_Surface*& image);
