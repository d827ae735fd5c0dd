// display_probe_test.cpp -- proves the test display: 800x600 full screen at 16 bits under Xorg, a window under Xvfb
//
// Runs under tools/with-display (see CMakeLists.txt). EGGWALK_EXPECT_SERVER says which
// server the test was registered for, so an Xorg run that fell back to Xvfb fails.
#include "game_process.h"
#include "wait_until.h"
#include "x_screen.h"

#include <GL/freeglut.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace {

using namespace eggwalk_test;

// CLEAR is passed as the probe's --colour, so it fills the whole window, and MARKER is its
// --marker block; the checks compare pixels with near_colour rather than exactly.
const Rgb CLEAR = {200, 40, 120};
const Rgb MARKER = {40, 220, 60}; // 100x50 block at the picture's lower-left corner

// The fields match the nine numbers of the probe's report line. game_mode starts at -1, so a
// default report from a probe that never reported fails both the game_mode == 1 and the game_mode
// == 0 checks.
struct ProbeReport {
    int game_mode = -1, width = 0, height = 0, depth = 0, window_width = 0, window_height = 0;
    int red_bits = 0, green_bits = 0, blue_bits = 0;
};

// Searches anywhere in stdout, so any output before the report is skipped. It returns nothing
// until all nine fields parse, which lets start_probe poll it while the line is still arriving;
// e.g. "game_mode=1 width=800 height=600 depth=16 window=800x600 rgb_bits=5,6,5" fills every
// field.
std::optional<ProbeReport> parse_report(const std::string& out)
{
    const auto at = out.find("game_mode=");
    ProbeReport r;
    if (at == std::string::npos ||
        std::sscanf(out.c_str() + at, "game_mode=%d width=%d height=%d depth=%d window=%dx%d rgb_bits=%d,%d,%d",
                    &r.game_mode, &r.width, &r.height, &r.depth, &r.window_width, &r.window_height, &r.red_bits,
                    &r.green_bits, &r.blue_bits) != 9)
        return std::nullopt;
    return r;
}

std::string env_or_empty(const char* name)
{
    const char* value = std::getenv(name);
    // An unset variable and an empty one both come back as "".
    return value ? value : "";
}

bool under_xorg()
{
    return env_or_empty("EGGWALK_DISPLAY_SERVER") == "xorg";
}

std::string colour_arg(Rgb c)
{
    // Produces the "R,G,B" form the probe's --colour and --marker accept; CLEAR becomes
    // "200,40,120".
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

class DisplayProbe : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string expected = env_or_empty("EGGWALK_EXPECT_SERVER");
        if (!expected.empty()) {
            // Skipped when EGGWALK_EXPECT_SERVER is unset; a fatal failure here stops the test
            // body from running.
            ASSERT_EQ(env_or_empty("EGGWALK_DISPLAY_SERVER"), expected) << "tools/with-display started the wrong server";
        }
        // Recorded before any probe starts, so tests can check that the screen mode comes back to
        // it.
        start_size = screen.screen_size();
    }

    void TearDown() override
    {
        // On failure the screenshot is taken here only if quit_probe has not already taken one,
        // and the probe's output is printed for diagnosis.
        if (HasFailure()) {
            keep_screenshot();
            if (probe)
                std::fprintf(stderr, "probe stdout:\n%s\nprobe stderr:\n%s\n", probe->stdout_text().c_str(),
                             probe->stderr_text().c_str());
        }
    }

    // Taken while the probe still shows its picture, when a check has failed.
    void keep_screenshot()
    {
        // Only the first screenshot is kept, normally the one quit_probe takes before Escape,
        // while the probe's picture is still up. The file name combines the server and the test
        // name.
        if (!screenshot_kept) {
            screenshot_kept = true;
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            save_failure_screenshot(screen, "display_probe_" + env_or_empty("EGGWALK_DISPLAY_SERVER") + "_" + info->name());
        }
    }

    ProbeReport start_probe()
    {
        // The probe holds for 20000 ms, longer than every wait in these tests, so it does not end
        // on its own mid-test.
        probe = std::make_unique<GameProcess>(ProcessSpec{
            {EGGWALK_GAMEMODE_PROBE, "--colour", colour_arg(CLEAR), "--marker", colour_arg(MARKER), "--hold-ms", "20000"}});
        std::optional<ProbeReport> report;
        // The assignment inside the condition keeps the last parse result for use after the wait.
        // The wait also stops early if the probe exits without reporting.
        wait_until([&] { return (report = parse_report(probe->stdout_text())).has_value() || !probe->is_running(); },
                   10000);
        if (!report)
            ADD_FAILURE() << "the probe did not report its screen";
        // The failure is non-fatal, so the caller still runs its checks against the default
        // report.
        return report.value_or(ProbeReport{});
    }

    bool probe_printed(const std::string& line)
    {
        // Appending "\n" makes the expected text match a whole line ending, not the start of a
        // longer line. Any earlier matching line also counts, because the search covers all stdout
        // so far.
        return wait_until([&] { return probe->stdout_text().find(line + "\n") != std::string::npos; }, 3000);
    }

    void quit_probe()
    {
        // Taken before Escape, because Escape makes the probe leave full-screen mode and exit,
        // which removes the picture.
        if (HasFailure())
            keep_screenshot();
        screen.send_key(XK_Escape);
        const auto status = probe->wait_for_exit(5000);
        // Escape must end the probe within 5 s with status 0; a timeout is fatal because status
        // would be empty.
        ASSERT_TRUE(status.has_value()) << "the probe ignored Escape";
        EXPECT_TRUE(status->exited_with(0)) << status->describe();
    }

    XScreen screen;
    ScreenSize start_size;
    std::unique_ptr<GameProcess> probe;
    bool screenshot_kept = false;
};

TEST_F(DisplayProbe, FullScreenModeOnlyUnderXorgAndTheStartingModeComesBack)
{
    // The display must start at 1024x768; under Xorg the probe switches it to 800x600, and under
    // Xvfb the size must not change.
    EXPECT_EQ(start_size, (ScreenSize{1024, 768})) << to_string(start_size);
    const ProbeReport report = start_probe();
    if (under_xorg()) {
        EXPECT_EQ(report.game_mode, 1);
        EXPECT_EQ(report.width, 800);
        EXPECT_EQ(report.height, 600);
        EXPECT_EQ(report.depth, 16);
        // The colour bits sum is checked separately because freeglut echoes back the depth it was
        // asked for rather than what the screen has.
        EXPECT_EQ(report.red_bits + report.green_bits + report.blue_bits, 16)
            << report.red_bits << "," << report.green_bits << "," << report.blue_bits;
        EXPECT_EQ(screen.screen_size(), (ScreenSize{800, 600})) << to_string(screen.screen_size());
    } else {
        EXPECT_EQ(report.game_mode, 0) << "full-screen mode should be impossible under Xvfb";
        EXPECT_EQ(report.window_width, 800);
        EXPECT_EQ(report.window_height, 600);
        EXPECT_EQ(screen.screen_size(), start_size);
    }
    quit_probe();
    // Restoring the mode can lag the probe's exit, so this polls for up to 3 s.
    EXPECT_TRUE(wait_until([&] { return screen.screen_size() == start_size; }, 3000))
        << "the screen stayed at " << to_string(screen.screen_size());
}

TEST_F(DisplayProbe, PictureIsReadInGameCoordinatesWithTheOriginLowerLeft)
{
    // at_lower_left counts y upward from the bottom. The marker covers x 0 to 99 and y 0 to 49, so
    // (99,49) is its last pixel, and (100,10) and (10,50) lie just outside it.
    start_probe();
    const Screenshot picture = screen.capture_picture();
    const struct {
        int x, y;
        Rgb expected;
    } cases[] = {
        // Not the far corner itself: without a window manager freeglut puts a window at
        // (-1,-1), so under Xvfb the picture's top row is off the desktop.
        {10, 10, MARKER}, {99, 49, MARKER}, {100, 10, CLEAR}, {10, 50, CLEAR}, {10, 590, CLEAR}, {798, 598, CLEAR},
    };
    for (const auto& c : cases) {
        const Rgb seen = picture.at_lower_left(c.x, c.y);
        EXPECT_TRUE(near_colour(seen, c.expected)) << "(" << c.x << "," << c.y << ") is " << to_string(seen);
    }
    EXPECT_TRUE(near_colour(screen.pixel_at(20, 20), MARKER)) << to_string(screen.pixel_at(20, 20));
    int left, top;
    screen.picture_origin(left, top);
    // In top-left coordinates, row 20 up from the bottom of the 600-high picture is row 600 - 1 -
    // 20 = 579 down from its top.
    EXPECT_TRUE(near_colour(screen.pixel_at_top_left(left + 20, top + 579), MARKER));
    EXPECT_TRUE(near_colour(screen.pixel_at_top_left(left + 20, top + 20), CLEAR));
    quit_probe();
}

TEST_F(DisplayProbe, KeysArriveWithShiftAndControlAndCanBeHeld)
{
    start_probe();
    const struct {
        KeySym key;
        unsigned modifiers;
        const char* expected;
    } cases[] = {
        {XK_a, NO_MODIFIER, "key=97 shift=0 ctrl=0"},
        {XK_a, SHIFT, "key=65 shift=1 ctrl=0"},
        {XK_a, CONTROL, "key=1 shift=0 ctrl=1"},
        {XK_Right, SHIFT, "special=102 shift=1 ctrl=0"},
    };
    for (const auto& c : cases) {
        screen.send_key(c.key, c.modifiers);
        EXPECT_TRUE(probe_printed(c.expected)) << c.expected;
    }
    screen.press_key(XK_Left);
    EXPECT_TRUE(probe_printed("special=" + std::to_string(GLUT_KEY_LEFT) + " shift=0 ctrl=0"));
    const std::string up = "special_up=" + std::to_string(GLUT_KEY_LEFT);
    // Checked right after the press is reported, so a release sent together with the press would
    // show up here.
    EXPECT_EQ(probe->stdout_text().find(up), std::string::npos) << "released before release_key";
    screen.release_key(XK_Left);
    EXPECT_TRUE(probe_printed(up + " shift=0 ctrl=0"));
    quit_probe();
}

} // namespace
