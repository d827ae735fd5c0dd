// web_image.cpp -- reads BMP files into bottom-up RGB surfaces, in the browser
//
// The browser's SDL reads a BMP into a 32-bit red-green-blue-alpha surface,
// top row first, and its file handles are table indices (the first is 0), not
// pointers. The same header check as on the desktop runs first, on the file
// itself; the surface is then rewritten in place as the game's 24-bit
// bottom-up picture (media/rgba_rows).
#include "media/image.h"

#include <cstdio>
#include <string>

#include "media/bmp_check.h"
#include "media/rgba_rows.h"
#include "media/web_pixels.h"

namespace {

void report_unloadable(const char* path, const char* reason)
{
    std::fprintf(stderr, "Unable to load %s: %s\n", path, reason);
}

std::string check_file_header(const char* path)
{
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return "no such file";
    std::uint8_t header[BMP_HEADER_BYTES] = {};
    std::size_t got = std::fread(header, 1, sizeof header, file);
    long size = std::fseek(file, 0, SEEK_END) == 0 ? std::ftell(file) : -1;
    std::fclose(file);
    if (size < 0)
        return "could not read the file";
    return check_bmp_header(header, got, (std::uint64_t)size);
}

}  // namespace

SDL_Surface* load_image(const char* path)
{
    if (path == nullptr)
        path = "(no path)";
    std::string refusal = check_file_header(path);
    if (!refusal.empty()) {
        report_unloadable(path, refusal.c_str());
        return nullptr;
    }
    SDL_Surface* image = SDL_LoadBMP_RW(SDL_RWFromFile(path, "rb"), 1);
    if (image == nullptr || image->format->BytesPerPixel != 4) {
        report_unloadable(path, "the browser could not read the picture");
        free_image(image);
        return nullptr;
    }
    if (!rewrite_as_game_rows(image)) {
        std::fprintf(stderr, "Out of memory\n");
        free_image(image);
        return nullptr;
    }
    return image;
}

void free_image(SDL_Surface*& image)
{
    if (image != nullptr) {
        forget_pixel_block(image->pixels);
        SDL_FreeSurface(image);
    }
    image = nullptr;
}
