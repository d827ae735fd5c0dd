// bmp_out.cpp -- writes cairo pictures as the game's 24-bit BMP files, sprites as image + mask pairs
#include "bmp_out.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace {

// A 14-byte file header plus a 40-byte info header put the pixels at byte 54. No palette sits
// between them for 24-bit images.
constexpr int FILE_HEADER_BYTES = 14;
constexpr int INFO_HEADER_BYTES = 40;
constexpr int PIXEL_OFFSET = FILE_HEADER_BYTES + INFO_HEADER_BYTES;

// BMP fields are little-endian: low byte first.
void put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v)
{
    out[at] = v & 0xFF;
    out[at + 1] = (v >> 8) & 0xFF;
}

void put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v)
{
    put16(out, at, v & 0xFFFF);
    put16(out, at + 2, v >> 16);
}

// The top byte is widened to 32 bits before shifting by 24, so a value of 0x80 or more does not
// shift into the sign bit of an int.
std::uint32_t get32(const std::vector<std::uint8_t>& in, std::size_t at)
{
    return in[at] | (in[at + 1] << 8) | (in[at + 2] << 16) | ((std::uint32_t)in[at + 3] << 24);
}

// Each BMP row is padded to a multiple of 4 bytes. For example, width 5 gives 15 bytes, rounded to
// 16; width 4 gives exactly 12.
int row_bytes(int width)
{
    return (width * 3 + 3) / 4 * 4;
}

// Each cairo pixel is one native 32-bit word 0xAARRGGBB; `pick` turns it into
// the blue, green, red bytes stored in the file.
template <typename Pick>
void write_pixels(cairo_surface_t* surface, const std::string& path, Pick pick)
{
    // Flushing makes pending drawing land in the memory read below.
    cairo_surface_flush(surface);
    int width = cairo_image_surface_get_width(surface);
    int height = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (data == nullptr || width <= 0 || height <= 0)
        throw std::runtime_error("cannot write " + path + ": not an image surface");

    int pitch = row_bytes(width);
    // The buffer is zero-filled, so row padding bytes and unset header fields are written as 0.
    std::vector<std::uint8_t> out(PIXEL_OFFSET + (std::size_t)pitch * height, 0);
    out[0] = 'B';
    out[1] = 'M';
    // The whole file size goes at byte 2, and the pixel data offset at byte 10.
    put32(out, 2, (std::uint32_t)out.size());
    put32(out, 10, PIXEL_OFFSET);
    put32(out, 14, INFO_HEADER_BYTES);
    put32(out, 18, (std::uint32_t)width);
    put32(out, 22, (std::uint32_t)height);  // positive: bottom row first
    put16(out, 26, 1);
    put16(out, 28, 24);
    put32(out, 30, 0);  // BI_RGB
    put32(out, 34, (std::uint32_t)pitch * height);
    put32(out, 38, 2835);  // 72 dpi
    put32(out, 42, 2835);
    for (int y = 0; y < height; y++) {
        const auto* src = (const std::uint32_t*)(data + (std::size_t)y * stride);
        // Surface row y goes to file row height - 1 - y. The top of the picture is therefore
        // written last, matching the positive height.
        std::uint8_t* dst = out.data() + PIXEL_OFFSET + (std::size_t)(height - 1 - y) * pitch;
        for (int x = 0; x < width; x++)
            pick(src[x], dst + 3 * x);
    }
    make_parent_dirs(path);
    std::ofstream file(path, std::ios::binary);
    file.write((const char*)out.data(), (std::streamsize)out.size());
    // The stream state covers both a failed open and a failed write.
    if (!file)
        throw std::runtime_error("cannot write " + path);
}

}  // namespace

void make_parent_dirs(const std::string& path)
{
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent);
}

void write_bmp(cairo_surface_t* surface, const std::string& path)
{
    // The low three bytes of the word are blue, green and red, in file order. Alpha is dropped.
    write_pixels(surface, path, [](std::uint32_t p, std::uint8_t* bgr) {
        bgr[0] = p & 0xFF;
        bgr[1] = (p >> 8) & 0xFF;
        bgr[2] = (p >> 16) & 0xFF;
    });
}

void write_mask_bmp(cairo_surface_t* surface, const std::string& path)
{
    write_pixels(surface, path, [](std::uint32_t p, std::uint8_t* bgr) {
        // Opaque pixels (alpha 255) become black (0), and fully transparent ones become white
        // (255). For example, alpha 0x80 gives 127.
        std::uint8_t grey = 255 - (p >> 24);
        bgr[0] = bgr[1] = bgr[2] = grey;
    });
}

void write_png(cairo_surface_t* surface, const std::string& path)
{
    make_parent_dirs(path);
    if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path);
}

cairo_surface_t* read_bmp(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    // A missing or unreadable file yields an empty buffer. The size check below then rejects it.
    std::vector<std::uint8_t> in((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The 24 checked is the bits-per-pixel field at bytes 28-29. The size check guarantees that
    // every header byte read here exists.
    if (in.size() < PIXEL_OFFSET || in[0] != 'B' || in[1] != 'M' || (in[28] | (in[29] << 8)) != 24)
        throw std::runtime_error("cannot read " + path + ": not a 24-bit BMP");
    int width = (int)get32(in, 18);
    int height = (int)get32(in, 22);
    std::uint32_t offset = get32(in, 10);
    // The limits bound the allocation, and the file must hold every padded row after the pixel
    // offset.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384 ||
        in.size() < offset + (std::size_t)row_bytes(width) * height)
        throw std::runtime_error("cannot read " + path + ": bad size");
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; y++) {
        const std::uint8_t* src = in.data() + offset + (std::size_t)(height - 1 - y) * row_bytes(width);
        auto* dst = (std::uint32_t*)(data + (std::size_t)y * stride);
        for (int x = 0; x < width; x++)
            dst[x] = 0xFF000000u | (src[3 * x + 2] << 16) | (src[3 * x + 1] << 8) | src[3 * x];
    }
    // Cairo must be told the memory was written directly before the surface is drawn or saved.
    cairo_surface_mark_dirty(surface);
    return surface;
}
