// Loading BMP pictures: bottom-up RGB rows for OpenGL from every depth, and bad files refused cleanly.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "bmp_writer.h"
#include "media/bmp_check.h"
#include "media/image.h"

namespace {

// Pure colours plus two mixed ones. DUSK and SAND have three different channels, so swapping red
// and blue shows up in the result.
constexpr Rgb RED{255, 0, 0}, GREEN{0, 255, 0}, BLUE{0, 0, 255}, WHITE{255, 255, 255}, BLACK{0, 0, 0};
constexpr Rgb DUSK{10, 20, 30}, SAND{200, 150, 100};

// Each test writes its pictures into a fresh folder of its own and reads them back.
class ImageFiles : public testing::Test {
protected:
    void SetUp() override
    {
        // The game never starts SDL's video side, so loading must not need it.
        ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
        // The folder name carries the process id so that two test processes running at once never
        // share files. TearDown deletes it after each test, and the next SetUp makes it again.
        folder = std::filesystem::temp_directory_path() / ("eggwalk_image_test_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Writes the bytes into the test's folder and returns the full path to hand to load_image.
    std::string file_with(const std::vector<std::uint8_t>& bytes, const std::string& name = "picture.bmp")
    {
        std::string path = (folder / name).string();
        write_file(path, bytes);
        return path;
    }

    std::filesystem::path folder;
};

// Copies every byte of every row, padding included, from the surface's memory in the order it is
// stored.
std::vector<std::uint8_t> all_rows(const SDL_Surface* image)
{
    const Uint8* p = (const Uint8*)image->pixels;
    return std::vector<std::uint8_t>(p, p + image->h * image->pitch);
}

// Colours in memory order: bottom row first, left to right.
std::vector<Rgb> all_colours(const SDL_Surface* image)
{
    std::vector<Rgb> out;
    for (int y = 0; y < image->h; y++)
        for (int x = 0; x < image->w; x++) {
            // Each pixel takes three bytes, and rows are pitch bytes apart, so padding at the end
            // of a row is skipped.
            const Uint8* p = (const Uint8*)image->pixels + y * image->pitch + 3 * x;
            out.push_back({p[0], p[1], p[2]});
        }
    return out;
}

// Exactly one line on standard error, naming the file and a reason.
void expect_one_unable_line(const std::string& err, const std::string& path)
{
    std::string prefix = "Unable to load " + path + ": ";
    // rfind(prefix, 0) == 0 holds only when err starts with the prefix.
    EXPECT_EQ(err.rfind(prefix, 0), 0u) << err;
    // Besides the prefix, the text must hold at least one character of reason plus the final
    // newline.
    EXPECT_GT(err.size(), prefix.size() + 1) << "no reason given: " << err;
    // The first newline must be the last character, so the message is exactly one line.
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
}

// --- Row and colour order of 24-bit files ------------------------------------

struct LayoutCase {
    const char* name;
    friend void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }
    int width, height;
    // Rows are stored as they sit in the file, bottom row first in blue-green-red order, with
    // their padding bytes. For a width of 2, a row is 6 bytes padded to 8.
    std::vector<std::uint8_t> file_rows;  // as stored: bottom row first, blue-green-red, padding included
    std::vector<std::uint8_t> expected;   // in memory: bottom row first, red-green-blue, padding kept
};

class ImageLayout : public ImageFiles, public testing::WithParamInterface<LayoutCase> {};

TEST_P(ImageLayout, RowsComeBottomFirstInRedGreenBlueWithPaddingKept)
{
    const LayoutCase& c = GetParam();
    // The all-zero rows only make the writer produce a header for this size. The real rows from
    // the case are copied over them after the size check.
    std::vector<std::uint8_t> unpadded(c.width * 3 * c.height);
    std::vector<std::uint8_t> bytes = bmp24_from_stored_rows(c.width, c.height, unpadded);
    // The writer's 54-byte header plus its padded rows must be exactly as long as the case's rows,
    // so the copy below fills the pixel area with nothing left over.
    ASSERT_EQ(bytes.size(), 54 + c.file_rows.size());
    std::copy(c.file_rows.begin(), c.file_rows.end(), bytes.begin() + 54);

    SDL_Surface* image = load_image(file_with(bytes).c_str());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->format->BytesPerPixel, 3);
    EXPECT_EQ(image->pitch * c.height, (int)c.expected.size());
    EXPECT_EQ(all_rows(image), c.expected);
    free_image(image);
    // free_image() also clears the caller's pointer, as this check expects.
    EXPECT_EQ(image, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Load, ImageLayout,
    testing::Values(
        LayoutCase{"two_by_two", 2, 2,
                   {1, 2, 3, 4, 5, 6, 0xA1, 0xA2, 7, 8, 9, 10, 11, 12, 0xB1, 0xB2},
                   {3, 2, 1, 6, 5, 4, 0xA1, 0xA2, 9, 8, 7, 12, 11, 10, 0xB1, 0xB2}},
        // Odd height: the outer rows trade places, the middle row is only reordered.
        LayoutCase{"three_rows", 1, 3,
                   {1, 2, 3, 0xA1, 4, 5, 6, 0xB1, 7, 8, 9, 0xC1},
                   {3, 2, 1, 0xA1, 6, 5, 4, 0xB1, 9, 8, 7, 0xC1}},
        LayoutCase{"one_row", 2, 1, {1, 2, 3, 4, 5, 6, 0xA1, 0xA2}, {3, 2, 1, 6, 5, 4, 0xA1, 0xA2}},
        // Pitch 16: byte 15 is padding and must not be taken for part of a pixel.
        LayoutCase{"five_wide", 5, 2,
                   {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0xA1,
                    16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 0xB1},
                   {3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10, 15, 14, 13, 0xA1,
                    18, 17, 16, 21, 20, 19, 24, 23, 22, 27, 26, 25, 30, 29, 28, 0xB1}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Other depths and header kinds --------------------------------------------

struct DepthCase {
    const char* name;
    friend void PrintTo(const DepthCase& c, std::ostream* out) { *out << c.name; }
    BmpLayout layout;
    // Values are packed the way the file stores them: palette indices at 1, 4 and 8 bits, and
    // whole pixel values at 16, 24 and 32 bits.
    std::vector<std::uint32_t> values;  // as stored in the file
    std::vector<Rgb> expected;          // in memory: bottom row first
};

class ImageDepths : public ImageFiles, public testing::WithParamInterface<DepthCase> {};

TEST_P(ImageDepths, ComeBackAsTheSameColoursIn24BitRgb)
{
    const DepthCase& c = GetParam();
    SDL_Surface* image = load_image(file_with(bmp_from_values(c.layout, c.values)).c_str());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->format->BytesPerPixel, 3);
    EXPECT_EQ(image->w, c.layout.width);
    // The result is always 24-bit, whatever the file's depth. Each row is rounded up to a multiple
    // of 4 bytes: a width of 3 gives 9 + 3 = 12 & ~3 = 12, and a width of 5 gives 18 & ~3 = 16.
    EXPECT_EQ(image->pitch, (c.layout.width * 3 + 3) & ~3);
    EXPECT_EQ(all_colours(image), c.expected);
    free_image(image);
}

// Pads the palette with black up to the 16 entries that a 4-bit OS/2 file carries, since that
// header has no count of used colours.
std::vector<Rgb> sixteen_colours(std::vector<Rgb> first)
{
    first.resize(16, BLACK);
    return first;
}

// Worked case for 32-bit: 0x00C89664 is stored as the bytes 64 96 C8 00, giving blue 100, green
// 150 and red 200, which is SAND. With the reversed masks, 0x006496C8 reads red 0xC8, green 0x96
// and blue 0x64, so it is SAND again. In the top-down case the file's first row is RED, GREEN, and
// memory puts the other row, BLUE, DUSK, first.
INSTANTIATE_TEST_SUITE_P(
    Load, ImageDepths,
    testing::Values(
        // Nine pixels cross a byte boundary of the packed row.
        DepthCase{"one_bit_nine_wide", {.width = 9, .height = 1, .bits = 1, .palette = {DUSK, SAND}},
                  {1, 0, 0, 0, 0, 0, 0, 0, 1},
                  {SAND, DUSK, DUSK, DUSK, DUSK, DUSK, DUSK, DUSK, SAND}},
        DepthCase{"four_bit_odd_width",
                  {.width = 3, .height = 2, .bits = 4, .palette = {RED, GREEN, BLUE, DUSK}, .colours_used = 4},
                  {0, 1, 2, 3, 0, 1},
                  {RED, GREEN, BLUE, DUSK, RED, GREEN}},
        DepthCase{"eight_bit",
                  {.width = 3, .height = 1, .bits = 8, .palette = {SAND, DUSK, WHITE}, .colours_used = 3},
                  {2, 0, 1},
                  {WHITE, SAND, DUSK}},
        DepthCase{"os2_header_four_bit",
                  {.width = 3, .height = 1, .bits = 4, .palette = sixteen_colours({RED, GREEN, BLUE, DUSK}),
                   .os2_header = true},
                  {3, 2, 1},
                  {DUSK, BLUE, GREEN}},
        // 5 bits a channel: a full channel must still reach 255.
        DepthCase{"sixteen_bit_555", {.width = 4, .height = 1, .bits = 16},
                  {0x7FFF, 0x7C00, 0x03E0, 0x001F},
                  {WHITE, RED, GREEN, BLUE}},
        DepthCase{"sixteen_bit_565_masks",
                  {.width = 4, .height = 1, .bits = 16, .compression = 3, .masks = {0xF800, 0x07E0, 0x001F}},
                  {0xFFFF, 0xF800, 0x07E0, 0x001F},
                  {WHITE, RED, GREEN, BLUE}},
        // The top byte is unused and may hold anything.
        DepthCase{"thirty_two_bit", {.width = 2, .height = 1, .bits = 32},
                  {0x00C89664, 0xFF0A141E},
                  {SAND, DUSK}},
        DepthCase{"thirty_two_bit_reversed_masks",
                  {.width = 2, .height = 1, .bits = 32, .compression = 3, .masks = {0x0000FF, 0x00FF00, 0xFF0000}},
                  {0x006496C8, 0x001E140A},
                  {SAND, DUSK}},
        // Negative height: the file stores the top row first.
        DepthCase{"top_down_rows", {.width = 2, .height = -2, .bits = 24},
                  {0xFF0000, 0x00FF00, 0x0000FF, 0x0A141E},
                  {BLUE, DUSK, RED, GREEN}}),
    [](const auto& info) { return std::string(info.param.name); });

// The widest pictures accepted come back whole at each depth, on either SDL
// build: the last pixel of each row is where it belongs, so no row length
// wrapped round inside SDL and SDL made the picture.
TEST_F(ImageFiles, WidestAcceptedRowsLoadWhole)
{
    struct Widest {
        int bits, width;
        std::uint32_t first_row_end, second_row_end;  // packed as the file stores them
        Rgb first_colour, second_colour;
    };
    const Widest cases[] = {
        {32, 16383, 0x00C89664, 0x000A141E, SAND, DUSK},
        {24, 16383, 0xC89664, 0x0A141E, SAND, DUSK},
        {16, 16383, 0x7C00, 0x001F, RED, BLUE},
        {8, 16383, 1, 2, RED, BLUE},
    };
    for (const Widest& c : cases) {
        BmpLayout layout{.width = c.width, .height = 2, .bits = c.bits};
        if (c.bits == 8)
            layout.palette = {BLACK, RED, BLUE};
        // Every pixel is zero except the last one of each row, so an end pixel that landed in the
        // wrong place would show up as black or in the wrong row.
        std::vector<std::uint32_t> values(2 * (std::size_t)c.width, 0);
        values[(std::size_t)c.width - 1] = c.first_row_end;
        values[2 * (std::size_t)c.width - 1] = c.second_row_end;
        SDL_Surface* image = load_image(file_with(bmp_from_values(layout, values)).c_str());
        ASSERT_NE(image, nullptr) << c.bits << " bits";
        ASSERT_EQ(image->w, c.width);
        // For a width of 16383 the row holds 49149 bytes, padded to 49152.
        ASSERT_EQ(image->pitch, (c.width * 3 + 3) & ~3);
        std::vector<Rgb> colours = all_colours(image);
        EXPECT_EQ(colours[(std::size_t)c.width - 1], c.first_colour) << c.bits << " bits";
        EXPECT_EQ(colours[2 * (std::size_t)c.width - 1], c.second_colour) << c.bits << " bits";
        // The pixel just before the end must stay black, so the end value has not spread or
        // shifted left.
        EXPECT_EQ(colours[(std::size_t)c.width - 2], BLACK) << c.bits << " bits";
        free_image(image);
    }
}

// Some SDL builds refuse a pixel whose index is past the file's palette, others
// keep the index as it is; then it must come out black, not be looked up past
// the palette.
TEST_F(ImageFiles, ImageIndexPastPaletteIsRefusedOrBlack)
{
    BmpLayout layout{.width = 3, .height = 1, .bits = 8, .palette = {SAND, DUSK}, .colours_used = 2};
    // Index 200 lies far past the two-colour palette, while indices 1 and 0 pick DUSK and SAND.
    std::string path = file_with(bmp_from_values(layout, {1, 200, 0}));
    testing::internal::CaptureStderr();
    SDL_Surface* image = load_image(path.c_str());
    std::string err = testing::internal::GetCapturedStderr();
    if (image == nullptr)
        expect_one_unable_line(err, path);
    else
        EXPECT_EQ(all_colours(image), (std::vector<Rgb>{DUSK, BLACK, SAND}));
    // This runs on both branches; image may be null here.
    free_image(image);
}

// --- Files the game refuses ---------------------------------------------------

void put_u32_at(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v)
{
    // Writes v in little-endian order, the byte order that BMP header fields use.
    for (int i = 0; i < 4; i++)
        bytes[at + i] = (std::uint8_t)(v >> (8 * i));
}

// A 4 by 4, 24-bit picture whose 12-byte rows need no padding, so its 48 pixel bytes follow the
// 54-byte header directly.
std::vector<std::uint8_t> small_bmp24() { return bmp24_from_stored_rows(4, 4, std::vector<std::uint8_t>(48, 7)); }

std::vector<std::uint8_t> cut(std::vector<std::uint8_t> bytes, std::size_t size)
{
    bytes.resize(size);
    return bytes;
}

std::vector<std::uint8_t> huge_declared_in_200_bytes()
{
    std::vector<std::uint8_t> bytes = cut(small_bmp24(), 200);
    // Offset 18 holds the width and offset 22 the height. Here they declare 16000 by 30000 pixels
    // in a file cut to 200 bytes.
    put_u32_at(bytes, 18, 16000);
    put_u32_at(bytes, 22, 30000);
    return bytes;
}

std::vector<std::uint8_t> rows_offset_past_end()
{
    std::vector<std::uint8_t> bytes = small_bmp24();
    // Offset 10 holds where the pixel rows start. 100000 lies far past the end of this 102-byte
    // file.
    put_u32_at(bytes, 10, 100000);
    return bytes;
}

// A whole 32-bit picture, one row of 16,384 pixels: 65,536 bytes, one more than
// SDL's 16-bit row length holds (the original SDL 1.2 would allocate no row).
std::vector<std::uint8_t> row_of_65536_bytes()
{
    // Here the height is left to the layout's own default.
    return bmp_from_values({.width = 16384, .bits = 32}, std::vector<std::uint32_t>(16384, 0x00C89664));
}

struct RefusalCase {
    const char* name;
    friend void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }
    std::vector<std::uint8_t> bytes;
};

class ImageRefusals : public ImageFiles, public testing::WithParamInterface<RefusalCase> {};

TEST_P(ImageRefusals, GiveNoImageAndOneLineNamingTheFile)
{
    std::string path = file_with(GetParam().bytes);
    testing::internal::CaptureStderr();
    SDL_Surface* image = load_image(path.c_str());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(image, nullptr);
    expect_one_unable_line(err, path);
    // free_image() is called even though no image is expected, so a refused load also goes through
    // the normal cleanup path.
    free_image(image);
}

INSTANTIATE_TEST_SUITE_P(
    Load, ImageRefusals,
    testing::Values(RefusalCase{"empty_file", {}},
                    RefusalCase{"not_a_picture", {'h', 'e', 'l', 'l', 'o', '\n'}},
                    RefusalCase{"cut_inside_header", cut(small_bmp24(), 30)},
                    RefusalCase{"cut_inside_rows", cut(small_bmp24(), 54 + 20)},
                    RefusalCase{"huge_picture_declared_in_200_bytes", huge_declared_in_200_bytes()},
                    RefusalCase{"rows_start_past_the_end", rows_offset_past_end()},
                    RefusalCase{"palette_larger_than_depth",
                                bmp_from_values({.width = 1, .bits = 8, .palette = {RED}, .colours_used = 300}, {0})},
                    RefusalCase{"row_longer_than_SDL_holds", row_of_65536_bytes()},
                    RefusalCase{"run_length_compressed",
                                bmp_from_values({.width = 1, .bits = 8, .compression = 1, .palette = {RED}}, {0})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageFiles, ImageMissingFileGivesOneLineNamingIt)
{
    std::string path = (folder / "no_such_picture.bmp").string();
    testing::internal::CaptureStderr();
    SDL_Surface* image = load_image(path.c_str());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(image, nullptr);
    expect_one_unable_line(err, path);
}

TEST_F(ImageFiles, ImageFromAFolderIsRefused)
{
    testing::internal::CaptureStderr();
    // A folder path can be opened by name but holds no picture, and it must be refused with the
    // same one-line message as a missing file.
    SDL_Surface* image = load_image(folder.c_str());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(image, nullptr);
    expect_one_unable_line(err, folder.string());
}

// --- The header check on its own ----------------------------------------------

struct Header {
    std::uint32_t info_size = 40;
    std::int32_t width = 4, height = 4;
    std::uint16_t bits = 24;
    std::uint32_t compression = 0, colours_used = 0;
    std::uint32_t pixel_offset = 54;
    char magic = 'B';
    // Cuts the header to this many bytes before the check sees it, which models a file that ends
    // early.
    std::size_t given = BMP_HEADER_BYTES;  // bytes handed to the check
};

std::vector<std::uint8_t> header_bytes(const Header& h)
{
    std::vector<std::uint8_t> out(BMP_HEADER_BYTES, 0);
    out[0] = h.magic;
    out[1] = 'M';
    put_u32_at(out, 10, h.pixel_offset);
    put_u32_at(out, 14, h.info_size);
    // An info size of 12 is the OS/2 header: width and height are 16 bits each at offsets 18 and
    // 20, and the depth sits at 24. Other sizes use the Windows layout, with 32-bit sides at 18
    // and 22, the depth at 28, the compression at 30 and the colour count at 46.
    if (h.info_size == 12) {
        out[18] = h.width & 0xFF, out[19] = (h.width >> 8) & 0xFF;
        out[20] = h.height & 0xFF, out[21] = (h.height >> 8) & 0xFF;
        out[22] = 1;
        out[24] = h.bits;
    } else {
        put_u32_at(out, 18, h.width);
        put_u32_at(out, 22, h.height);
        out[26] = 1;
        out[28] = h.bits;
        put_u32_at(out, 30, h.compression);
        put_u32_at(out, 46, h.colours_used);
    }
    out.resize(h.given);
    return out;
}

struct HeaderCase {
    const char* name;
    friend void PrintTo(const HeaderCase& c, std::ostream* out) { *out << c.name; }
    Header header;
    std::uint64_t file_size;
    bool accepted;
};

// 2^40 bytes is so large that the file size never limits the case; only the header's own fields
// decide it.
constexpr std::uint64_t PLENTY = 1ull << 40;

class ImageHeaderCheck : public testing::TestWithParam<HeaderCase> {};

TEST_P(ImageHeaderCheck, AcceptsOnlyWhatTheFileCanHold)
{
    const HeaderCase& c = GetParam();
    std::vector<std::uint8_t> bytes = header_bytes(c.header);
    // An empty reason means the header was accepted. Any text means it was refused.
    std::string reason = check_bmp_header(bytes.data(), bytes.size(), c.file_size);
    if (c.accepted)
        EXPECT_EQ(reason, "");
    else
        EXPECT_NE(reason, "");
}

// The limits these cases set: sides from 1 to 16383 wide and up to 16384 high, and stored rows of
// at most 64 MiB. At 24 bits, 49152 * 1365 = 67,092,480 passes and 1366 rows, at 67,141,632, fail.
// At 32 bits, 65532 * 1024 = 67,104,768 passes and 1025 rows fail. The rows must start at or after
// the end of the headers: 14 + 40 = 54, 14 + 124 = 138 and 14 + 12 = 26. The file must be long
// enough to hold them, as in 54 + 48 = 102 for 4 by 4. A palette beyond 2^bits entries is refused
// except at 24 bits, where the count is ignored.
INSTANTIATE_TEST_SUITE_P(
    Check, ImageHeaderCheck,
    testing::Values(
        HeaderCase{"plain_4x4", {}, 54 + 48, true},
        HeaderCase{"one_byte_short_of_its_rows", {}, 54 + 47, false},
        HeaderCase{"rows_start_past_the_end", {.pixel_offset = 5000}, 102, false},
        HeaderCase{"rows_start_inside_header", {.pixel_offset = 50}, PLENTY, false},
        HeaderCase{"rows_offset_zero", {.pixel_offset = 0}, PLENTY, false},
        HeaderCase{"top_down", {.height = -4}, 102, true},
        HeaderCase{"most_negative_height", {.height = INT_MIN}, PLENTY, false},
        HeaderCase{"width_0", {.width = 0}, PLENTY, false},
        HeaderCase{"height_0", {.height = 0}, PLENTY, false},
        HeaderCase{"width_16383", {.width = 16383, .height = 1}, PLENTY, true},
        HeaderCase{"width_16384", {.width = 16384, .height = 1}, PLENTY, false},
        HeaderCase{"height_16384", {.width = 1, .height = 16384}, PLENTY, true},
        HeaderCase{"width_16385", {.width = 16385, .height = 1}, PLENTY, false},
        HeaderCase{"height_16385", {.width = 1, .height = 16385}, PLENTY, false},
        HeaderCase{"just_under_64_MiB", {.width = 16383, .height = 1365}, PLENTY, true},
        HeaderCase{"one_row_over_64_MiB", {.width = 16383, .height = 1366}, PLENTY, false},
        HeaderCase{"32_bit_widest_row", {.width = 16383, .height = 1024, .bits = 32}, PLENTY, true},
        HeaderCase{"32_bit_row_of_65536_bytes", {.width = 16384, .height = 1, .bits = 32}, PLENTY, false},
        HeaderCase{"32_bit_one_row_over_64_MiB", {.width = 16383, .height = 1025, .bits = 32}, PLENTY, false},
        HeaderCase{"16000_by_30000_in_200_bytes", {.width = 16000, .height = 30000}, 200, false},
        HeaderCase{"full_8_bit_palette", {.bits = 8, .colours_used = 256}, PLENTY, true},
        HeaderCase{"257_colours_at_8_bits", {.bits = 8, .colours_used = 257}, PLENTY, false},
        HeaderCase{"16_colours_at_4_bits", {.bits = 4, .colours_used = 16}, PLENTY, true},
        HeaderCase{"17_colours_at_4_bits", {.bits = 4, .colours_used = 17}, PLENTY, false},
        HeaderCase{"3_colours_at_1_bit", {.bits = 1, .colours_used = 3}, PLENTY, false},
        HeaderCase{"huge_palette_at_24_bits_ignored", {.colours_used = 0xFFFFFFFF}, PLENTY, true},
        HeaderCase{"2_bits", {.bits = 2}, PLENTY, false},
        HeaderCase{"0_bits", {.bits = 0}, PLENTY, false},
        HeaderCase{"48_bits", {.bits = 48}, PLENTY, false},
        HeaderCase{"run_length", {.bits = 8, .compression = 1}, PLENTY, false},
        HeaderCase{"masks_at_16_bits", {.bits = 16, .compression = 3}, PLENTY, true},
        HeaderCase{"masks_at_24_bits", {.compression = 3}, PLENTY, false},
        HeaderCase{"longest_windows_header", {.info_size = 124, .pixel_offset = 138}, PLENTY, true},
        HeaderCase{"longer_header_rows_inside_it", {.info_size = 124}, PLENTY, false},
        HeaderCase{"unknown_header_size", {.info_size = 20}, PLENTY, false},
        HeaderCase{"os2_header", {.info_size = 12, .pixel_offset = 26}, 26 + 48, true},
        // Sides there are unsigned: 0xFFFB is 65531 rows, never 5 top-down ones.
        HeaderCase{"os2_height_with_top_bit", {.info_size = 12, .height = 0xFFFB, .pixel_offset = 26}, PLENTY, false},
        HeaderCase{"not_BM", {.magic = 'P'}, PLENTY, false},
        HeaderCase{"only_20_bytes", {.given = 20}, PLENTY, false},
        HeaderCase{"windows_header_cut_short", {.given = 40}, PLENTY, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
