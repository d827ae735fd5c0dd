// bmp_out.h -- writes cairo pictures as the game's 24-bit BMP files, sprites as image + mask pairs
#pragma once

#include <cairo.h>

#include <string>

// Writes an uncompressed 24-bit BMP (bottom-up rows, BGR, rows padded to 4
// bytes) from an image surface; alpha is ignored, so a premultiplied ARGB
// surface gives colour x coverage, which is exactly the sprite image. Creates
// the folders on the way. Throws std::runtime_error when the file cannot be written.
void write_bmp(cairo_surface_t* surface, const std::string& path);

// Writes the mask of an ARGB sprite: grey 255 - alpha (white where the ground
// shows through, black under the figure).
void write_mask_bmp(cairo_surface_t* surface, const std::string& path);

// Writes a PNG, creating the folders on the way.
void write_png(cairo_surface_t* surface, const std::string& path);

// Reads a 24-bit BMP written by write_bmp into an RGB24 surface (for the
// review pictures). Throws std::runtime_error on anything else.
cairo_surface_t* read_bmp(const std::string& path);

// Creates the folders leading to a file path.
void make_parent_dirs(const std::string& path);
