// art_output_test.cpp -- the built pictures: right files, right sizes, loadable, masks that fit their images
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#ifdef ART_USE_GAME_LOADER
#include "media/image.h"
#endif

namespace {

// ART_DATA_DIR is a compile-time definition naming the folder that holds the built pictures.
const std::string DATA = ART_DATA_DIR;

// With ART_USE_GAME_LOADER defined the game's own loader reads the file, so the test shows the
// game accepts it; otherwise SDL's BMP reader does. The caller frees the surface with
// SDL_FreeSurface and checks it for null.
SDL_Surface* load(const std::string& relative)
{
    std::string path = DATA + "/" + relative;
#ifdef ART_USE_GAME_LOADER
    return load_image(path.c_str());
#else
    return SDL_LoadBMP(path.c_str());
#endif
}

struct Expected {
    std::string path;
    int width, height;
};

// Numbers run from 1: ("movies/qo", 5, ".itr") gives qo1.itr to qo5.itr, and a count of 0 gives an
// empty list.
std::vector<std::string> numbered(const std::string& stem, int count, const std::string& suffix)
{
    std::vector<std::string> out;
    for (int i = 1; i <= count; i++)
        out.push_back(stem + std::to_string(i) + suffix);
    return out;
}

// Image + mask pairs; the charms share one mask between their two frames.
struct SpritePair {
    std::string image, mask;
};

// 44 animation pairs (5+7+8+8+6+6+4) plus 4 charm pairs, 48 in all; each charm mask path appears
// twice.
std::vector<SpritePair> sprite_pairs()
{
    std::vector<SpritePair> pairs;
    auto add = [&](const std::string& stem, int count) {
        for (int i = 1; i <= count; i++)
            pairs.push_back({stem + std::to_string(i) + ".xqd", stem + std::to_string(i) + "-mask.xqd"});
    };
    add("sprites/zelbo/front/marlik", 5);
    add("sprites/zelbo/back/back", 7);
    add("sprites/zelbo/left/side", 8);
    add("sprites/zelbo/right/side", 8);
    add("sprites/vesk/right/frame", 6);
    add("sprites/vesk/left/frame", 6);
    add("sprites/egg/egg", 4);
    for (int i = 1; i <= 2; i++) {
        pairs.push_back({"sprites/powerups/speed/truvo" + std::to_string(i) + ".xqd", "sprites/powerups/speed/truvo-mask.xqd"});
        pairs.push_back({"sprites/powerups/time/kax" + std::to_string(i) + ".xqd", "sprites/powerups/time/kax-mask.xqd"});
    }
    return pairs;
}

// A width or height of ANY skips that check in the format test.
constexpr int ANY = -1;  // HUD sizes are checked against each other instead

std::vector<Expected> expected_files()
{
    std::vector<Expected> files;
    for (const SpritePair& p : sprite_pairs()) {
        files.push_back({p.image, 100, 80});
        files.push_back({p.mask, 100, 80});
    }
    for (const char* tile : {"grass/grass", "grass/water", "grass/rocks", "grass/trees", "snow/snow", "snow/ice",
                             "snow/snow-rocks", "snow/igloo", "desert/sand", "desert/oasis", "desert/desert-rocks",
                             "desert/cactus"})
        files.push_back({std::string("sprites/") + tile + ".xqd", 100, 80});
    files.push_back({"sprites/grass/banner/grassBanner.xqd", 800, ANY});
    for (int d = 0; d <= 9; d++)
        files.push_back({"sprites/grass/banner/" + std::to_string(d) + ".xqd", ANY, ANY});
    files.push_back({"sprites/grass/banner/colon.xqd", ANY, ANY});
    files.push_back({"movies/blank.itr", 500, 100});
    for (const char* stem : {"xqdpres", "zodovez", "title", "starring", "qo", "pelgor", "fip", "truvo", "kax"})
        for (const std::string& f : numbered(std::string("movies/") + stem, 5, ".itr"))
            files.push_back({f, 500, 100});
    for (const char* screen : {"newmenu", "instrmenu", "lostlevel", "gameover", "victory", "credits"})
        files.push_back({std::string("menus/") + screen + ".mnu", 800, 600});
    files.push_back({"menus/paused.mnu", 440, 140});
    for (const std::string& card : numbered("menus/level", 20, ".mnu"))
        files.push_back({card, 800, 600});
    return files;
}

// Bytes are little-endian; the top byte is cast to 32 bits first, because shifting a byte of 0x80
// or more left by 24 as an int would overflow.
std::uint32_t le32(const std::vector<unsigned char>& b, std::size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | ((std::uint32_t)b[at + 3] << 24);
}

std::vector<unsigned char> read_bytes(const std::string& relative)
{
    std::ifstream file(DATA + "/" + relative, std::ios::binary);
    // A missing file yields an empty vector, which the caller's 54-byte size check reports as
    // missing or truncated.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Calls f(r, g, b) on each pixel of a loaded 24-bit picture.
void each_pixel(SDL_Surface* s, const std::function<void(int, int, int, int, int)>& f)
{
    // Assumes 3 bytes per pixel; the callback gets x, y and the three stored bytes in memory
    // order, which is enough because callers only compare channels pairwise or sum them.
    for (int y = 0; y < s->h; y++)
        for (int x = 0; x < s->w; x++) {
            const Uint8* p = (const Uint8*)s->pixels + y * s->pitch + x * 3;
            f(x, y, p[0], p[1], p[2]);
        }
}

const Uint8* pixel(SDL_Surface* s, int x, int y)
{
    // No bounds check; callers keep x and y inside the surface.
    return (const Uint8*)s->pixels + y * s->pitch + x * 3;
}

// Average over every channel of every pixel, from 0 (all black) to 255 (all white).
double mean_level(SDL_Surface* s)
{
    double sum = 0;
    each_pixel(s, [&](int, int, int r, int g, int b) { sum += r + g + b; });
    return sum / (3.0 * s->w * s->h);
}

}  // namespace

// 54 bytes is the 14-byte file header plus the 40-byte info header; width and height sit at
// offsets 18 and 22, bits per pixel at 28, compression at 30, and the pixel data offset at 10.
TEST(ArtOutput, EveryPictureIsAnUncompressedBottomUp24BitBmpOfItsSize)
{
    for (const Expected& e : expected_files()) {
        SCOPED_TRACE(e.path);
        std::vector<unsigned char> b = read_bytes(e.path);
        ASSERT_GE(b.size(), 54u) << "missing or truncated";
        EXPECT_EQ(b[0], 'B');
        EXPECT_EQ(b[1], 'M');
        EXPECT_EQ(le32(b, 14), 40u) << "BITMAPINFOHEADER";
        int width = (int)le32(b, 18), height = (int)le32(b, 22);
        EXPECT_GT(height, 0) << "rows must be stored bottom-up";
        EXPECT_EQ(b[28] | (b[29] << 8), 24) << "bits per pixel";
        EXPECT_EQ(le32(b, 30), 0u) << "BI_RGB";
        // Each row is padded to a multiple of 4 bytes: width 100 gives 300 bytes with no padding,
        // width 5 gives 15 rounded up to 16.
        std::size_t pitch = (width * 3 + 3) / 4 * 4;
        // The file must end exactly after the last padded row, with no trailing bytes.
        EXPECT_EQ(b.size(), le32(b, 10) + pitch * height) << "rows padded to 4 bytes";
        if (e.width != ANY) {
            EXPECT_EQ(width, e.width);
        }
        if (e.height != ANY) {
            EXPECT_EQ(height, e.height);
        }

        // The loader must also accept the file and agree with the header on its size.
        SDL_Surface* s = load(e.path);
        ASSERT_NE(s, nullptr) << "the loader refuses it";
        EXPECT_EQ(s->w, width);
        EXPECT_EQ(s->h, height);
        SDL_FreeSurface(s);
    }
}

TEST(ArtOutput, SpriteMasksAreTheGreyComplementOfTheirImages)
{
    for (const SpritePair& pair : sprite_pairs()) {
        SCOPED_TRACE(pair.image);
        SDL_Surface* image = load(pair.image);
        SDL_Surface* mask = load(pair.mask);
        ASSERT_TRUE(image && mask);
        ASSERT_EQ(image->w, mask->w);
        ASSERT_EQ(image->h, mask->h);
        int bad_grey = 0, too_bright = 0, covered = 0, clear = 0;
        // The mask's first channel is its level: 0 hides the ground, 255 shows it. A mask level of
        // 200 allows image channels up to 56, the +1 in the check leaving one step of rounding
        // slack.
        each_pixel(mask, [&](int x, int y, int r, int g, int b) {
            if (r != g || g != b)
                bad_grey++;
            const Uint8* i = pixel(image, x, y);
            // premultiplied: colour x coverage never exceeds the coverage 255 - mask
            for (int c = 0; c < 3; c++)
                if (i[c] > 255 - r + 1)
                    too_bright++;
            covered += r == 0;
            clear += r == 255;
        });
        EXPECT_EQ(bad_grey, 0) << "mask pixels that are not grey";
        EXPECT_EQ(too_bright, 0) << "image pixels brighter than the mask lets through";
        EXPECT_GT(covered, 200) << "the figure hides hardly any ground";
        // For a 100x80 sprite, more than 2000 pixels must be fully clear.
        EXPECT_GT(clear, image->w * image->h / 4) << "the mask leaves hardly any ground visible";
        SDL_FreeSurface(image);
        SDL_FreeSurface(mask);
    }
}

TEST(ArtOutput, HudDigitsMatchTheBannerTheyArePaintedOver)
{
    SDL_Surface* banner = load("sprites/grass/banner/grassBanner.xqd");
    ASSERT_NE(banner, nullptr);
    EXPECT_GE(banner->h, 40);
    EXPECT_LE(banner->h, 50);
    SDL_Surface* zero = load("sprites/grass/banner/0.xqd");
    ASSERT_NE(zero, nullptr);
    // This gives digits 1 to 9; colon and 0 are appended, so 0 is also checked against the banner.
    std::vector<std::string> glyphs = numbered("sprites/grass/banner/", 9, ".xqd");
    glyphs.push_back("sprites/grass/banner/colon.xqd");
    glyphs.push_back("sprites/grass/banner/0.xqd");
    for (const std::string& path : glyphs) {
        SCOPED_TRACE(path);
        SDL_Surface* g = load(path);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->h, banner->h) << "digits paint over the whole banner height";
        // Only the colon may differ in width.
        if (path.find("colon") == std::string::npos) {
            EXPECT_EQ(g->w, zero->w) << "every digit as wide as digit 0";
        }
        // The digit's edge column is banner background, so it must equal the
        // banner where the egg count is painted.
        for (int y = 0; y < g->h; y++)
            for (int c = 0; c < 3; c++)
                ASSERT_NEAR(pixel(g, 0, y)[c], pixel(banner, 675, y)[c], 2) << "row " << y;
        SDL_FreeSurface(g);
    }
    SDL_FreeSurface(zero);
    SDL_FreeSurface(banner);
}

// The blank slide must be pure black, then each of the five steps of every slide must have a
// strictly higher mean level than the one before.
TEST(ArtOutput, SlidesFadeInFromNearlyBlack)
{
    SDL_Surface* blank = load("movies/blank.itr");
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(mean_level(blank), 0.0);
    SDL_FreeSurface(blank);
    for (const char* stem : {"xqdpres", "zodovez", "title", "starring", "qo", "pelgor", "fip", "truvo", "kax"}) {
        SCOPED_TRACE(stem);
        // Starting at -1 lets the first step pass at any level, since a mean is never negative.
        double previous = -1;
        for (const std::string& f : numbered(std::string("movies/") + stem, 5, ".itr")) {
            SDL_Surface* s = load(f);
            ASSERT_NE(s, nullptr);
            double level = mean_level(s);
            EXPECT_GT(level, previous) << f << " is not brighter than the step before";
            previous = level;
            SDL_FreeSurface(s);
        }
        // previous now holds the fifth, full slide's level.
        EXPECT_GT(previous, 5.0) << "the full slide is all but black";
    }
}
