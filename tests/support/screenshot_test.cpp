// screenshot_test.cpp -- a saved failure screenshot is a PNG that an independent reader decodes to the same pixels
#include "game_process.h"
#include "screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace eggwalk_test;

// Python's zlib and crc32 check the chunks and inflate the pixels; prints them as hex.
const char* DECODE_PNG = R"(
import binascii, struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
assert data[:8] == b'\x89PNG\r\n\x1a\n', 'signature'
pos, chunks = 8, {}
while pos < len(data):
    length, kind = struct.unpack('>I4s', data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    crc, = struct.unpack('>I', data[pos + 8 + length:pos + 12 + length])
    assert binascii.crc32(kind + body) == crc, 'crc of ' + kind.decode()
    chunks[kind] = chunks.get(kind, b'') + body
    pos += 12 + length
width, height, depth, colour = struct.unpack('>IIBB', chunks[b'IHDR'][:10])
raw = zlib.decompress(chunks[b'IDAT'])
row = width * 3 + 1
print(width, height, depth, colour, ''.join(raw[y * row + 1:(y + 1) * row].hex() for y in range(height)))
)";

// Each size is saved as a PNG and read back by the Python script above, which must report width,
// height, bit depth 8, colour type 2 (truecolour RGB) and the pixel bytes, compared byte for byte
// after skipping each row's leading filter byte.
TEST(Screenshot, SavedPngDecodesToTheSamePixels)
{
    const auto path = std::filesystem::temp_directory_path() / "eggwalk_screenshot_test.png";
    const struct {
        int width, height;
    } sizes[] = {{3, 2}, {300, 250}}; // the second needs several deflate blocks
    for (const auto& size : sizes) {
        Screenshot shot{size.width, size.height, {}};
        std::string expected_hex;
        for (int i = 0; i < size.width * size.height * 3; ++i) {
            // The pattern is wrapped to 8 bits and varies from byte to byte (0, 7, 14, 22 for i =
            // 0..3), so swapped channels or shifted rows show up in the comparison.
            const auto byte = static_cast<std::uint8_t>(i * 7 + i / 3);
            shot.rgb.push_back(byte);
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02x", byte);
            expected_hex += hex;
        }
        shot.save_png(path.string());
        GameProcess decoder({{"python3", "-c", DECODE_PNG, path.string()}});
        // A 10 s bound makes a hung interpreter fail the test instead of stalling it; on failure
        // stderr carries the script's assertion text, such as the chunk whose CRC did not match.
        const auto status = decoder.wait_for_exit(10000);
        ASSERT_TRUE(status && status->exited_with(0)) << decoder.stderr_text();
        // Python's print separates the fields with single spaces and ends the line with a newline,
        // both of which are part of the expected text.
        EXPECT_EQ(decoder.stdout_text(), std::to_string(size.width) + " " + std::to_string(size.height) + " 8 2 " +
                                             expected_hex + "\n");
    }
    // Both sizes reuse the one temporary file; an ASSERT failure returns before this line and
    // leaves the file behind.
    std::filesystem::remove(path);
}

} // namespace
