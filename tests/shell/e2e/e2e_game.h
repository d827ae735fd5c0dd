// e2e_game.h -- the real game started in a test asset tree on the test display, and what a player sees of it
#pragma once

#include <X11/keysym.h>

#include <memory>
#include <string>

#include "game_process.h"
#include "wait_until.h"
#include "x_screen.h"

namespace e2e {

using eggwalk_test::GameProcess;
using eggwalk_test::ScreenSize;
using eggwalk_test::XScreen;

// Where the test pictures can be told apart (window coordinates, origin lower left).
constexpr int MENU_PROBE_X = 80, MENU_PROBE_Y = 60;     // inside the 160 x 120 screen pictures
constexpr int SLIDE_PROBE_X = 175, SLIDE_PROBE_Y = 255;  // inside the 50 x 10 slides at (150, 250)
constexpr int HUD_PROBE_Y = 8;                           // inside the 16-pixel-high HUD pieces
constexpr int CLOCK_X = 225, EGGS_X = 675, DIGIT_W = 20, COLON_W = 10;

constexpr int WAIT_MS = 5000;

eggwalk_test::Rgb colour_of(const std::string& picture);

// The game in a fresh test asset tree, its audio recorded by SDL's disk driver
// (or audio_driver as given); killed by the destructor if still running.
class Game {
public:
    explicit Game(const std::string& audio_driver = "disk");
    ~Game();

    XScreen screen;
    std::unique_ptr<GameProcess> process;
    std::string tree;
    std::string audio_file;
    ScreenSize desktop_size;  // before the game started

    // Where the 800 x 600 picture lies on the desktop and at what zoom (game
    // mode: the screen itself; the window fallback: scaled to fit).
    void picture_placement(int& left, int& bottom, double& zoom) const;
    // The colour at window position (x, y) of the game's picture.
    eggwalk_test::Rgb pixel(int x, int y) const;
    // Waits until (x, y) shows the colour of the picture file.
    bool shows(const std::string& picture, int x, int y, int timeout_ms = WAIT_MS) const;
    bool shows_screen(const std::string& picture, int timeout_ms = WAIT_MS) const;
    // The HUD clock reads m:ss.
    bool clock_reads(int minutes, int tens, int units, int timeout_ms = WAIT_MS) const;
    bool eggs_read(int eggs, int timeout_ms = WAIT_MS) const;

    void key(KeySym key, unsigned modifiers = 0) const { screen.send_key(key, modifiers); }
    void keys(KeySym key, int times) const;

    // Bytes of audio recorded so far; whether the tone of a sound file is heard
    // in what was recorded after a byte offset.
    long audio_bytes() const;
    bool hears(const std::string& sound, long from_byte, int timeout_ms = WAIT_MS) const;

    // Saves a screenshot named after the running test when it has failed.
    void keep_screenshot_if_failed() const;
};

}  // namespace e2e
