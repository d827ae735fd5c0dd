// bmp_check.cpp -- checks a BMP file's header before SDL's reader is let near it
//
// SDL 1.2 allocates whatever a header declares before it reads a row, and can
// overflow its size computation, so a tiny file could make the game allocate
// gigabytes; it also writes a palette of any declared length into a fixed one.
// Both SDL 1.2 builds the game runs on (the original library and the layer over
// SDL 2) keep a picture's row length in 16 bits: the original computes it that
// way and allocates rows of the wrapped length, the layer passes its SDL 2
// row length through a 16-bit field. The original also refuses to make a
// picture 16,384 or more wide, which the layer would load. Refusing that width
// here makes a picture load on both builds or on neither, and keeps every row
// short enough (checked below, at compile time).
// These checks keep its reader to pictures the file can really hold.
#include "media/bmp_check.h"

#include <algorithm>

namespace {

constexpr std::uint64_t FILE_HEADER_BYTES = 14;
constexpr std::uint32_t CORE_HEADER_BYTES = 12;  // the old OS/2 header with 16-bit sides
constexpr std::uint32_t INFO_HEADER_BYTES = 40;
constexpr std::uint32_t COMPRESSION_NONE = 0;
constexpr std::uint32_t COMPRESSION_BITFIELDS = 3;

std::uint32_t read_u16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
std::uint32_t read_u32(const std::uint8_t* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | ((std::uint32_t)p[3] << 24);
}

// The Windows header and its later, longer versions, which begin the same way.
bool is_info_header_size(std::uint32_t size)
{
    return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

bool is_supported_depth(std::uint32_t bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Bytes per pixel of the surface SDL reads the file into: 1- and 4-bit
// pictures are widened to one byte per pixel.
std::uint64_t surface_bytes_per_pixel(std::uint32_t bits) { return bits <= 8 ? 1 : bits / 8; }

constexpr std::uint64_t padded_to_4(std::uint64_t bytes) { return (bytes + 3) & ~3ull; }

// The widest picture at the deepest depth (32 bits) still has rows SDL can hold.
static_assert(padded_to_4(MAX_IMAGE_WIDTH * 4ull) <= MAX_ROW_BYTES);

}  // namespace

std::string check_bmp_header(const std::uint8_t* header, std::size_t header_size, std::uint64_t file_size)
{
    if (header_size < FILE_HEADER_BYTES + CORE_HEADER_BYTES || header[0] != 'B' || header[1] != 'M')
        return "not a BMP file";
    std::uint32_t pixel_offset = read_u32(header + 10);
    std::uint32_t info_size = read_u32(header + 14);

    std::int64_t width, height;
    std::uint32_t bits, compression = COMPRESSION_NONE, colours_used = 0;
    const std::uint8_t* info = header + FILE_HEADER_BYTES;
    if (info_size == CORE_HEADER_BYTES) {
        // SDL reads these sides unsigned, so they can never mean top-down rows.
        width = read_u16(info + 4);
        height = read_u16(info + 6);
        bits = read_u16(info + 10);
    } else if (is_info_header_size(info_size)) {
        if (header_size < FILE_HEADER_BYTES + INFO_HEADER_BYTES)
            return "file too short for its header";
        width = (std::int32_t)read_u32(info + 4);
        height = (std::int32_t)read_u32(info + 8);
        bits = read_u16(info + 14);
        compression = read_u32(info + 16);
        colours_used = read_u32(info + 32);
        if (height < 0)
            height = -height;  // rows stored top-down
    } else {
        return "unknown BMP header size " + std::to_string(info_size);
    }
    if (width < 1 || width > MAX_IMAGE_WIDTH || height < 1 || height > MAX_IMAGE_HEIGHT)
        return "picture size " + std::to_string(width) + " x " + std::to_string(height) + " is outside " +
               std::to_string(MAX_IMAGE_WIDTH) + " x " + std::to_string(MAX_IMAGE_HEIGHT);
    if (!is_supported_depth(bits))
        return std::to_string(bits) + " bits per pixel is not a BMP depth";
    if (compression != COMPRESSION_NONE && compression != COMPRESSION_BITFIELDS)
        return "compressed BMP files are not supported";
    if (compression == COMPRESSION_BITFIELDS && bits != 16 && bits != 32)
        return "colour bit masks with " + std::to_string(bits) + " bits per pixel";
    if (bits <= 8 && colours_used > (1u << bits))
        return "palette of " + std::to_string(colours_used) + " colours, larger than " +
               std::to_string(1u << bits) + " allowed";

    std::uint64_t read_pitch = padded_to_4((std::uint64_t)width * surface_bytes_per_pixel(bits));
    std::uint64_t rgb_pitch = padded_to_4((std::uint64_t)width * 3);
    if (std::max(read_pitch, rgb_pitch) * (std::uint64_t)height > MAX_IMAGE_BYTES)
        return "picture larger than 64 MiB";

    if (pixel_offset < FILE_HEADER_BYTES + info_size)
        return "pixel rows start inside the header";
    std::uint64_t file_pitch = (((std::uint64_t)width * bits + 31) / 32) * 4;
    if (pixel_offset + file_pitch * (std::uint64_t)height > file_size)
        return "file too short for its " + std::to_string(height) + " rows";
    return "";
}
