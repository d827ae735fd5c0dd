// screenshot.cpp -- a captured picture as 8-bit RGB, and writing it out as PNG
#include "screenshot.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace eggwalk_test {

namespace {

std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0)
{
    // The lookup table is built once, on first use, from the reflected polynomial.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // The input and the result are inverted, so passing a previous result as crc continues a
    // checksum across calls.
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    // Big-endian, as PNG requires: 0x01020304 is written as 01 02 03 04.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void put_chunk(std::ofstream& file, const char* type, const std::vector<std::uint8_t>& body)
{
    std::vector<std::uint8_t> chunk;
    put_u32(chunk, static_cast<std::uint32_t>(body.size()));
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), body.begin(), body.end());
    // The length field counts only the body, while the CRC covers the type and body but not the
    // length, hence the offset of 4.
    put_u32(chunk, crc32(chunk.data() + 4, chunk.size() - 4));
    file.write(reinterpret_cast<const char*>(chunk.data()), static_cast<std::streamsize>(chunk.size()));
}

// A zlib stream made of "stored" deflate blocks: no compression library needed,
// and screenshots are only kept for failed tests.
std::vector<std::uint8_t> zlib_stored(const std::vector<std::uint8_t>& raw)
{
    // This is the zlib header, whose 16-bit value is a multiple of 31 as zlib requires.
    std::vector<std::uint8_t> out = {0x78, 0x01};
    std::size_t pos = 0;
    // The do-while gives empty input one final zero-length block. For an 800x600 picture the raw
    // data is 600 × 2401 = 1,440,600 bytes, which becomes 21 full blocks of 65535 bytes plus a
    // final block of 64,365.
    do {
        const std::size_t len = std::min<std::size_t>(raw.size() - pos, 65535);
        const bool last = pos + len == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<std::uint8_t>(len));
        out.push_back(static_cast<std::uint8_t>(len >> 8));
        // LEN is followed by its one's complement NLEN, both little-endian.
        out.push_back(static_cast<std::uint8_t>(~len));
        out.push_back(static_cast<std::uint8_t>(~len >> 8));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
                   raw.begin() + static_cast<std::ptrdiff_t>(pos + len));
        pos += len;
    } while (pos < raw.size());
    // Adler-32 is taken over the uncompressed bytes and stored big-endian. Reducing modulo 65521
    // after each byte keeps a and b from overflowing.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    put_u32(out, (b << 16) | a);
    return out;
}

} // namespace

bool near_colour(Rgb a, Rgb b, int tolerance)
{
    // Each channel must be within the tolerance, inclusive, independently of the others.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string to_string(Rgb c)
{
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

Rgb Screenshot::at(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        throw std::out_of_range("pixel (" + std::to_string(x) + "," + std::to_string(y) + ") is outside the " +
                                std::to_string(width) + "x" + std::to_string(height) + " picture");
    // The size_t cast comes before the multiply, so large pictures do not overflow int. Pixels are
    // row-major with 3 bytes each.
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

void Screenshot::save_png(const std::string& path) const
{
    std::ofstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot write screenshot " + path);
    static const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    file.write(reinterpret_cast<const char*>(signature), sizeof signature);

    std::vector<std::uint8_t> header;
    put_u32(header, static_cast<std::uint32_t>(width));
    put_u32(header, static_cast<std::uint32_t>(height));
    // Bit depth 8, colour type 2 (truecolour), then compression, filter and interlace all 0.
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB, no interlace
    put_chunk(file, "IHDR", header);

    std::vector<std::uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(height) * (width * 3 + 1));
    for (int y = 0; y < height; ++y) {
        // Each PNG row starts with a filter-type byte ahead of its width*3 bytes; row 0 becomes
        // the PNG's top row.
        raw.push_back(0); // no row filter
        const auto row = rgb.begin() + static_cast<std::ptrdiff_t>(y) * width * 3;
        raw.insert(raw.end(), row, row + width * 3);
    }
    put_chunk(file, "IDAT", zlib_stored(raw));
    put_chunk(file, "IEND", {});
    // Write errors only set stream state, so flushing and testing the result is where they
    // surface.
    if (!file.flush())
        throw std::runtime_error("cannot write screenshot " + path);
}

} // namespace eggwalk_test
