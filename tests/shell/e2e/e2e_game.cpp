// e2e_game.cpp -- the real game started in a test asset tree on the test display
#include "e2e_game.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "asset_tree.h"
#include "disk_recording.h"
#include "media/image.h"
#include "shell/display.h"
#include "shell/pause.h"

namespace e2e {

// Converts the game's Rgb into the test library's Rgb so probes can compare against it.
eggwalk_test::Rgb colour_of(const std::string& picture)
{
    ::Rgb c = picture_colour(picture);
    return {c.r, c.g, c.b};
}

Game::Game(const GameOptions& options)
{
    // With no data_dir, the game runs in a fresh temporary asset tree that this object owns and
    // deletes. prepare_tree may alter that tree before the game starts. A given data_dir is never
    // deleted, so the audio recording goes into its own temporary directory instead.
    if (options.data_dir.empty()) {
        tree = make_temp_dir("eggwalk-e2e");
        make_asset_tree(tree);
        own_tree = true;
        if (options.prepare_tree)
            options.prepare_tree(tree);
        audio_file = tree + "/audio.raw";
    } else {
        tree = options.data_dir;
        audio_file = make_temp_dir("eggwalk-audio") + "/audio.raw";
    }
    desktop_size = screen.screen_size();
    std::vector<std::string> argv = options.wrapper;
    // argv is the wrapper command first, then the program (the built game unless another is
    // named), then its arguments.
    argv.push_back(options.program.empty() ? EGGWALK_GAME_BINARY : options.program);
    argv.insert(argv.end(), options.arguments.begin(), options.arguments.end());
    std::map<std::string, std::string> env = options.env;
    // These two entries override any same-named ones in options.env, routing the game's sound into
    // audio_file.
    env["SDL_AUDIODRIVER"] = options.audio_driver;
    env["SDL_DISKAUDIOFILE"] = audio_file;
    std::string working_dir = options.working_dir.empty() ? tree : options.working_dir;
    // The process starts last, once the tree, audio path and environment are all in place.
    process = std::make_unique<GameProcess>(eggwalk_test::ProcessSpec(argv, working_dir, env));
}

Game::~Game()
{
    // The screenshot and the process output are saved before the process is destroyed, while the
    // game's picture is still on screen.
    keep_screenshot_if_failed();
    process.reset();
    // Only what this object created is removed: the whole tree, or just the audio directory.
    if (own_tree)
        std::filesystem::remove_all(tree);
    else
        std::filesystem::remove_all(std::filesystem::path(audio_file).parent_path());
}

std::vector<std::uint8_t> Game::picture() const
{
    return screen.capture_picture().rgb;
}

bool Game::picture_changes_from(const std::vector<std::uint8_t>& before, int timeout_ms) const
{
    // Polls every 10 ms, comparing the whole capture with the earlier one.
    return eggwalk_test::wait_until([&] { return picture() != before; }, timeout_ms, 10);
}

bool Game::key_and_wait_for_change(KeySym key, int timeout_ms) const
{
    // The picture is captured before the key is sent, so only a change after the key counts.
    std::vector<std::uint8_t> before = picture();
    screen.send_key(key);
    return picture_changes_from(before, timeout_ms);
}

// Reports where the 800 x 600 picture sits on the desktop: unscaled at the origin in an 800 x 600
// mode, and placed by fit_picture in any other mode.
void Game::picture_placement(int& left, int& bottom, double& zoom) const
{
    ScreenSize mode = screen.screen_size();
    if (mode == ScreenSize{800, 600}) {
        left = 0;
        bottom = 0;
        zoom = 1;
        return;
    }
    PictureFit fit = fit_picture(mode.width, mode.height);
    left = fit.x;
    bottom = fit.y;
    zoom = fit.zoom;
}

// Takes picture coordinates from the lower left. When scaled, it samples the centre of the
// enlarged pixel and flips y for a top-left read. For example, zoom 1.8 with left 240 maps x 100
// to 240 + (int)(100.5 * 1.8) = 420.
eggwalk_test::Rgb Game::pixel(int x, int y) const
{
    int left, bottom;
    double zoom;
    picture_placement(left, bottom, zoom);
    if (zoom == 1)
        return screen.pixel_at(x, y);
    ScreenSize mode = screen.screen_size();
    int desktop_x = left + (int)((x + 0.5) * zoom);
    int desktop_y = mode.height - 1 - (bottom + (int)((y + 0.5) * zoom));
    return screen.pixel_at_top_left(desktop_x, desktop_y);
}

bool Game::shows(const std::string& picture, int x, int y, int timeout_ms) const
{
    eggwalk_test::Rgb wanted = colour_of(picture);
    return eggwalk_test::wait_until([&] { return eggwalk_test::near_colour(pixel(x, y), wanted); }, timeout_ms);
}

bool Game::shows_screen(const std::string& picture, int timeout_ms) const
{
    return shows(picture, MENU_PROBE_X, MENU_PROBE_Y, timeout_ms);
}

// Any file in movies is accepted, since which slide is up depends on timing. The directory is
// listed once, before polling.
bool Game::shows_slideshow(int timeout_ms) const
{
    std::vector<eggwalk_test::Rgb> slides;
    for (const auto& entry : std::filesystem::directory_iterator(tree + "/movies"))
        slides.push_back(colour_of("movies/" + entry.path().filename().string()));
    return eggwalk_test::wait_until(
        [&] {
            eggwalk_test::Rgb seen = pixel(SLIDE_PROBE_X, SLIDE_PROBE_Y);
            return std::any_of(slides.begin(), slides.end(),
                               [&](eggwalk_test::Rgb slide) { return eggwalk_test::near_colour(seen, slide); });
        },
        timeout_ms);
}

static std::string digit_file(int d) { return "sprites/grass/banner/" + std::to_string(d) + ".xqd"; }

// Each glyph is probed at its centre, in order: minutes, colon, tens digit, then units digit.
bool Game::clock_reads(int minutes, int tens, int units, int timeout_ms) const
{
    return eggwalk_test::wait_until(
        [&] {
            auto at = [&](const std::string& file, int x, int w) {
                return eggwalk_test::near_colour(pixel(x + w / 2, HUD_PROBE_Y), colour_of(file));
            };
            return at(digit_file(minutes), CLOCK_X, DIGIT_W) &&
                   at("sprites/grass/banner/colon.xqd", CLOCK_X + DIGIT_W, COLON_W) &&
                   at(digit_file(tens), CLOCK_X + DIGIT_W + COLON_W, DIGIT_W) &&
                   at(digit_file(units), CLOCK_X + 2 * DIGIT_W + COLON_W, DIGIT_W);
        },
        timeout_ms);
}

// Decodes the clock by matching each digit's centre against the ten digit pictures. It returns -1
// if any position matches none; 3:01 reads as 181.
int Game::clock_seconds() const
{
    auto digit_at = [&](int x) {
        eggwalk_test::Rgb seen = pixel(x + DIGIT_W / 2, HUD_PROBE_Y);
        for (int d = 0; d <= 9; d++) {
            if (eggwalk_test::near_colour(seen, colour_of(digit_file(d))))
                return d;
        }
        return -1;
    };
    int minutes = digit_at(CLOCK_X);
    int tens = digit_at(CLOCK_X + DIGIT_W + COLON_W);
    int units = digit_at(CLOCK_X + 2 * DIGIT_W + COLON_W);
    if (minutes < 0 || tens < 0 || units < 0)
        return -1;
    return minutes * 60 + tens * 10 + units;
}

// Passes once the clock shows at most 181 seconds and no less than 181 - 2 - elapsed. The accepted
// range widens by a second for each second spent waiting; after 3 s, 176..181 pass.
bool Game::clock_just_started() const
{
    constexpr int COUNTDOWN_START_S = 181;
    auto since = std::chrono::steady_clock::now();
    return eggwalk_test::wait_until(
        [&] {
            int seconds = clock_seconds();
            int elapsed =
                (int)std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - since).count();
            return seconds >= 0 && seconds <= COUNTDOWN_START_S && seconds >= COUNTDOWN_START_S - 2 - elapsed;
        },
        WAIT_MS);
}

bool Game::eggs_read(int eggs, int timeout_ms) const
{
    return shows(digit_file(eggs), EGGS_X + DIGIT_W / 2, HUD_PROBE_Y, timeout_ms);
}

// The pause banner must show at its probe while the HUD banner shows its colour scaled by
// PAUSE_DIMMING, rounded per channel.
bool Game::shows_pause(int timeout_ms) const
{
    const eggwalk_test::Rgb banner = colour_of("menus/paused.mnu");
    const eggwalk_test::Rgb hud = colour_of("sprites/grass/banner/grassBanner.xqd");
    auto dim = [](std::uint8_t c) { return (std::uint8_t)std::lround(c * PAUSE_DIMMING); };
    const eggwalk_test::Rgb dimmed_hud = {dim(hud.r), dim(hud.g), dim(hud.b)};
    return eggwalk_test::wait_until(
        [&] {
            return eggwalk_test::near_colour(pixel(PAUSE_PROBE_X, PAUSE_PROBE_Y), banner) &&
                   eggwalk_test::near_colour(pixel(HUD_BANNER_PROBE_X, HUD_PROBE_Y), dimmed_hud);
        },
        timeout_ms);
}

void Game::keys(KeySym key, int times) const
{
    for (int i = 0; i < times; i++)
        screen.send_key(key);
}

// A missing or unreadable audio file counts as 0 bytes.
long Game::audio_bytes() const
{
    std::error_code error;
    auto size = std::filesystem::file_size(audio_file, error);
    return error ? 0 : (long)size;
}

// Strength of one frequency in 16-bit stereo samples recorded at `rate` Hz (Goertzel), 0..1.
static double tone_strength(const std::vector<short>& samples, int frequency, int rate)
{
    // Goertzel over the left channel only (even indices), with samples scaled to -1..1. The result
    // 2 * sqrt(power) / frames estimates the tone's amplitude, so a full-scale sine gives about 1.
    const double w = 2 * M_PI * frequency / rate;
    double s1 = 0, s2 = 0;
    size_t frames = samples.size() / 2;
    for (size_t i = 0; i < frames; i++) {
        double s = samples[2 * i] / 32768.0 + 2 * std::cos(w) * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    double power = s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2;
    return frames == 0 ? 0 : 2 * std::sqrt(power) / (double)frames;
}

bool Game::hears(const std::string& sound, long from_byte, int timeout_ms) const
{
    // Everything recorded since from_byte is searched, in half-second windows
    // a quarter second apart, so a sound is heard however long the keys that
    // cause it take to arrive (a busy machine can spread them over seconds).
    const int frequency = tone_frequency(sound);
    const int rate = disk_recording_rate();
    // A rate of 0 means there is no disk recording to search.
    if (rate == 0)
        return false;
    // Each stereo frame is 4 bytes, so at 44100 Hz a window is 88200 bytes and the step is 44100.
    const long window_bytes = rate * 4L / 2;  // half a second of 16-bit stereo
    const long step_bytes = window_bytes / 2;
    long next = -1;  // the first window not yet searched in full
    return eggwalk_test::wait_until(
        [&] {
            long size = audio_bytes();
            // The start is rounded down to a whole 4-byte stereo frame.
            if (next < 0 || next > size)  // a reopened device starts a new file
                next = (size >= from_byte ? from_byte : 0) & ~3L;
            std::ifstream file(audio_file, std::ios::binary);
            // Windows are searched only while at least 4096 bytes remain past their start.
            for (long start = next; size - start >= 4096; start += step_bytes) {
                long length = std::min(size - start, window_bytes);
                std::vector<short> samples(length / 2);
                file.seekg(start);
                file.read((char*)samples.data(), length);
                // The test tones are sines of amplitude 0.5 played at volume 64/128.
                if (tone_strength(samples, frequency, rate) > 0.05)
                    return true;
                if (length < window_bytes)
                    break;  // searched again once more has been recorded
                // next advances only past fully searched windows, so a short tail window is
                // searched again on the next poll.
                next = start + step_bytes;
            }
            return false;
        },
        timeout_ms, 50);
}

// What was recorded between two byte offsets, as 16-bit samples (whole stereo frames).
static std::vector<short> recorded_samples(const std::string& audio_file, long from_byte, long to_byte)
{
    // The start is rounded down to a whole stereo frame. The result is shrunk to what was actually
    // read, so a short or missing file gives fewer samples or none.
    from_byte &= ~3L;
    std::vector<short> samples(std::max(0L, to_byte - from_byte) / 2);
    std::ifstream file(audio_file, std::ios::binary);
    file.seekg(from_byte);
    file.read((char*)samples.data(), (std::streamsize)(samples.size() * 2));
    samples.resize(file.gcount() / 2);
    return samples;
}

// Peak absolute sample over both channels between the two offsets, as a fraction of full scale.
double Game::loudest_sound(long from_byte, long to_byte) const
{
    int loudest = 0;
    for (short s : recorded_samples(audio_file, from_byte, to_byte))
        loudest = std::max(loudest, std::abs((int)s));
    return loudest / 32768.0;
}

double Game::tone_loudness(const std::string& sound, long from_byte) const
{
    const int rate = disk_recording_rate();
    std::vector<short> samples = recorded_samples(audio_file, from_byte, audio_bytes());
    // rate / 10 * 2 shorts is a tenth of a second of stereo, 8820 at 44100 Hz. With rate 0 the
    // loop never runs and the result is 0.
    const size_t window = rate / 10 * 2, step = window / 2;  // a tenth of a second of stereo, half overlapping
    double loudest = 0;
    for (size_t start = 0; rate > 0 && start + window <= samples.size(); start += step) {
        std::vector<short> part(samples.begin() + (long)start, samples.begin() + (long)(start + window));
        loudest = std::max(loudest, tone_strength(part, tone_frequency(sound), rate));
    }
    return loudest;
}

void Game::keep_screenshot_if_failed() const
{
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    // Only inside a running test that has already failed.
    if (info != nullptr && testing::Test::HasFailure()) {
        eggwalk_test::save_failure_screenshot(screen, std::string(info->test_suite_name()) + "." + info->name());
        std::fprintf(stderr, "game stdout:\n%s\ngame stderr:\n%s\n", process->stdout_text().c_str(),
                     process->stderr_text().c_str());
    }
}

// Returns the number on the VmRSS line of /proc/<pid>/status; std::stol skips the spaces and stops
// before the unit. It returns -1 when no such line can be read.
long resident_kb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

// Replaces the picture file with a FIFO, so the game's opening and reading of it stall until a
// writer appears.
void make_fifo(const std::string& tree, const std::string& picture)
{
    std::string path = tree + "/" + picture;
    std::filesystem::remove(path);
    if (mkfifo(path.c_str(), 0600) != 0)
        ADD_FAILURE() << "could not make a FIFO at " << path;
}

// writer keeps the opened descriptor; polling is every 20 ms.
bool HeldPicture::game_is_loading(int timeout_ms)
{
    // Opening the writing end without waiting fails until a reader has it open.
    return eggwalk_test::wait_until(
        [&] { return (writer = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) >= 0; }, timeout_ms, 20);
}

// Closing the writer ends the FIFO for the reading game. Resetting to -1 makes a second release do
// nothing.
void HeldPicture::release()
{
    if (writer >= 0)
        close(writer);
    writer = -1;
}

// Waits for the display mode to reach 800 x 600, polling every 50 ms.
bool wait_for_game_mode(const Game& game, int timeout_ms)
{
    return eggwalk_test::wait_until([&] { return game.screen.screen_size() == ScreenSize{800, 600}; }, timeout_ms,
                                    50);
}

// Slideshow, space, new-game menu, n, level 1 card, space, then a freshly started clock. It
// returns false at the first screen that does not appear.
bool reach_play(const Game& game)
{
    if (!game.shows_slideshow())
        return false;
    game.key(XK_space);
    if (!game.shows_screen("menus/newmenu.mnu"))
        return false;
    game.key(XK_n);
    if (!game.shows_screen("menus/level1.mnu"))
        return false;
    game.key(XK_space);
    return game.clock_just_started();
}

// Samples reference colours from the picture: twelve points along the middle row for a banner,
// otherwise about a 6 x 5 grid. If loading fails, points stays empty.
PictureMatcher::PictureMatcher(const std::string& data_dir, const std::string& file, Kind kind)
{
    SDL_Surface* image = load_image((data_dir + "/" + file).c_str());
    if (image == nullptr)
        return;
    std::vector<std::pair<int, int>> where;
    if (kind == BANNER) {
        for (int x : {12, 60, 110, 160, 200, 420, 480, 540, 600, 640, 760, 790})
            where.push_back({x, image->h / 2});
    } else {
        int step_x = std::max(1, image->w / 6), step_y = std::max(1, image->h / 5);
        for (int x = step_x / 2; x < image->w; x += step_x)
            for (int y = step_y / 2; y < image->h; y += step_y)
                where.push_back({x, y});
    }
    // Slides are drawn with their lower-left corner at (150, 250); other kinds are drawn at the
    // origin.
    int left = kind == SLIDE ? 150 : 0, bottom = kind == SLIDE ? 250 : 0;
    for (auto [x, y] : where) {
        // Each pixel is read as three consecutive bytes taken as red, green, blue.
        const Uint8* p = (const Uint8*)image->pixels + y * image->pitch + 3 * x;
        points.push_back({left + x, bottom + y, {p[0], p[1], p[2]}});
    }
    SDL_FreeSurface(image);
}

bool PictureMatcher::on_screen(const Game& game) const
{
    return matches(game.screen.capture_picture());
}

// Every point must match within 12. A matcher with no points never matches.
bool PictureMatcher::matches(const eggwalk_test::Screenshot& shot) const
{
    for (const Point& point : points) {
        if (!eggwalk_test::near_colour(shot.at_lower_left(point.x, point.y), point.colour, 12))
            return false;
    }
    return !points.empty();
}

}  // namespace e2e
