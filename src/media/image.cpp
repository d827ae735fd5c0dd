// image.cpp -- reads BMP files into bottom-up RGB surfaces for OpenGL
#include "media/image.h"

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "core/stop_signal.h"
#include "media/bmp_check.h"

namespace {

void report_unloadable(const char* path, const char* reason)
{
    std::fprintf(stderr, "Unable to load %s: %s\n", path, reason);
}

// Reads the start of an open file and checks it, leaving the file at its start;
// an empty string means SDL may read it.
std::string check_file_header(SDL_RWops* file)
{
    std::uint8_t header[BMP_HEADER_BYTES] = {};
    int got = SDL_RWread(file, header, 1, sizeof header);
    int size = SDL_RWseek(file, 0, RW_SEEK_END);
    if (got < 0 || size < 0 || SDL_RWseek(file, 0, RW_SEEK_SET) != 0)
        return "could not read the file";
    return check_bmp_header(header, (std::size_t)got, (std::uint64_t)size);
}

bool is_24bit_bgr(const SDL_Surface* surface)
{
    const SDL_PixelFormat* format = surface->format;
    return format->BytesPerPixel == 3 && format->Rmask == 0x00FF0000 && format->Gmask == 0x0000FF00 &&
           format->Bmask == 0x000000FF;
}

// One colour channel of a packed pixel, whatever its mask, widened or narrowed
// to 8 bits so that a full channel is 255 at any depth.
struct Channel {
    Uint32 mask;
    int shift;
    int width;
};

Channel channel_of(Uint32 mask)
{
    if (mask == 0)
        return {0, 0, 0};
    int shift = std::countr_zero(mask);
    return {mask, shift, 32 - std::countl_zero(mask >> shift)};
}

Uint8 channel_value(Uint32 pixel, const Channel& c)
{
    if (c.width == 0)
        return 0;
    Uint32 v = (pixel & c.mask) >> c.shift;
    if (c.width >= 8)
        return (Uint8)(v >> (c.width - 8));
    return (Uint8)(v * 255 / ((1u << c.width) - 1));
}

// Pictures of other depths are copied into 24-bit blue-green-red rows first, so
// the flip below always sees three bytes per pixel. The copy is done here, not
// by SDL's blitter: that needs no video set-up, follows any colour masks the
// file declares, and turns palette indices past the file's palette into black
// instead of reading beyond SDL's colour table.
SDL_Surface* as_24bit_bgr(SDL_Surface* source)
{
    if (is_24bit_bgr(source))
        return source;
    SDL_Surface* converted =
        SDL_CreateRGBSurface(SDL_SWSURFACE, source->w, source->h, 24, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
    if (converted == nullptr) {
        SDL_FreeSurface(source);
        return nullptr;
    }
    const SDL_PixelFormat* format = source->format;
    const SDL_Palette* palette = format->palette;
    int bytes_per_pixel = format->BytesPerPixel;
    Channel red = channel_of(format->Rmask), green = channel_of(format->Gmask), blue = channel_of(format->Bmask);
    for (int y = 0; y < source->h; y++) {
        const Uint8* from = (const Uint8*)source->pixels + y * source->pitch;
        Uint8* to = (Uint8*)converted->pixels + y * converted->pitch;
        for (int x = 0; x < source->w; x++, from += bytes_per_pixel, to += 3) {
            Uint32 pixel = 0;
            std::memcpy(&pixel, from, bytes_per_pixel);  // little-endian host
            if (palette != nullptr) {
                SDL_Color colour = {0, 0, 0, 0};
                if (pixel < (Uint32)palette->ncolors)
                    colour = palette->colors[pixel];
                to[0] = colour.b, to[1] = colour.g, to[2] = colour.r;
            } else {
                to[0] = channel_value(pixel, blue), to[1] = channel_value(pixel, green);
                to[2] = channel_value(pixel, red);
            }
        }
    }
    SDL_FreeSurface(source);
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
    // Start-up and level changes are runs of picture loads; a stop asked for
    // meanwhile is acted on here rather than after the whole run.
    stop_if_signalled();
    if (path == nullptr)
        path = "(no path)";
    SDL_RWops* file = SDL_RWFromFile(path, "rb");
    if (file == nullptr) {
        report_unloadable(path, SDL_GetError());
        return nullptr;
    }
    std::string refusal = check_file_header(file);
    if (!refusal.empty()) {
        SDL_RWclose(file);
        report_unloadable(path, refusal.c_str());
        return nullptr;
    }
    SDL_Surface* image = SDL_LoadBMP_RW(file, 1);
    if (image != nullptr)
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
