// image.cpp -- reads BMP files into bottom-up RGB surfaces for OpenGL
#include "media/image.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "media/bmp_check.h"

namespace {

void report_unloadable(const char* path, const char* reason)
{
    std::fprintf(stderr, "Unable to load %s: %s\n", path, reason);
}

// Reads the start of the file and checks it; an empty string means go ahead.
std::string check_file_header(const char* path)
{
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return std::string("Couldn't open ") + path;
    std::uint8_t header[BMP_HEADER_BYTES] = {};
    std::size_t got = std::fread(header, 1, sizeof header, file);
    std::fseek(file, 0, SEEK_END);
    long size = std::ftell(file);
    std::fclose(file);
    return check_bmp_header(header, got, size < 0 ? 0 : (std::uint64_t)size);
}

bool is_24bit_bgr(const SDL_Surface* surface)
{
    const SDL_PixelFormat* format = surface->format;
    return format->BytesPerPixel == 3 && format->Rmask == 0x00FF0000 && format->Gmask == 0x0000FF00 &&
           format->Bmask == 0x000000FF;
}

// Pictures of other depths are copied into 24-bit blue-green-red rows first, so
// the conversion below always sees three bytes per pixel.
SDL_Surface* as_24bit_bgr(SDL_Surface* surface)
{
    if (is_24bit_bgr(surface))
        return surface;
    SDL_Surface* converted =
        SDL_CreateRGBSurface(SDL_SWSURFACE, surface->w, surface->h, 24, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
    if (converted != nullptr) {
        SDL_SetAlpha(surface, 0, SDL_ALPHA_OPAQUE);
        SDL_SetColorKey(surface, 0, 0);
        SDL_BlitSurface(surface, nullptr, converted, nullptr);
    }
    SDL_FreeSurface(surface);
    return converted;
}

void swap_red_and_blue(Uint8* row, int width)
{
    for (int x = 0; x < width; x++)
        std::swap(row[3 * x], row[3 * x + 2]);
}

}  // namespace

SDL_Surface* load_image(const char* path)
{
    std::string refusal = check_file_header(path);
    if (!refusal.empty()) {
        report_unloadable(path, refusal.c_str());
        return nullptr;
    }
    SDL_Surface* image = SDL_LoadBMP_RW(SDL_RWFromFile(path, "rb"), 1);
    if (image == nullptr) {
        report_unloadable(path, SDL_GetError());
        return nullptr;
    }
    image = as_24bit_bgr(image);
    if (image == nullptr) {
        report_unloadable(path, SDL_GetError());
        return nullptr;
    }

    Uint8* row_buffer = (Uint8*)std::malloc(image->pitch);
    if (row_buffer == nullptr) {
        std::fprintf(stderr, "Out of memory\n");
        SDL_FreeSurface(image);
        return nullptr;
    }
    // Flip the rows (OpenGL reads the bottom row first) and swap blue and red,
    // working on pairs of rows from the outside in; the middle row of an odd
    // height stays put. Row padding travels with its row.
    Uint8* pixels = (Uint8*)image->pixels;
    for (int i = 0; i < image->h / 2; i++) {
        Uint8* top = pixels + i * image->pitch;
        Uint8* bottom = pixels + (image->h - 1 - i) * image->pitch;
        swap_red_and_blue(top, image->w);
        swap_red_and_blue(bottom, image->w);
        std::memcpy(row_buffer, top, image->pitch);
        std::memcpy(top, bottom, image->pitch);
        std::memcpy(bottom, row_buffer, image->pitch);
    }
    if (image->h % 2 == 1)
        swap_red_and_blue(pixels + (image->h - 1) / 2 * image->pitch, image->w);
    std::free(row_buffer);
    return image;
}

void free_image(SDL_Surface*& image)
{
    if (image != nullptr)
        SDL_FreeSurface(image);
    image = nullptr;
}
