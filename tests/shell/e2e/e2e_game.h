// e2e_game.h -- the real game started in a test asset tree on the test display, and what a player sees of it
#pragma once

#include <X11/keysym.h>

#include <cstdint>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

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
constexpr int PAUSE_PROBE_X = 400, PAUSE_PROBE_Y = 520;  // inside the pause banner
constexpr int HUD_BANNER_PROBE_X = 100;                  // the HUD banner, clear of the clock and eggs

// The longest a step here may take: a screen switch, a level change or leaving
// game mode takes well under a second on an idle machine and some seconds when
// other builds hold both cores, so the bound leaves a wide margin. Passing
// waits return as soon as the picture shows; only a failure waits this long.
constexpr int WAIT_MS = 20000;

eggwalk_test::Rgb colour_of(const std::string& picture);

// How to start the game for one test.
struct GameOptions {
    std::string program;                    // empty: the game binary of this build
    std::vector<std::string> arguments;     // the game's command line after its name
    std::string working_dir;                // empty: the data folder
    std::string audio_driver = "disk";      // SDL's driver; "disk" records to audio_file
    std::string data_dir;                   // empty: a fresh test asset tree
    std::map<std::string, std::string> env; // more environment for the game
    std::vector<std::string> wrapper;       // a command to run the game under (valgrind)
    std::function<void(const std::string& tree)> prepare_tree;  // changes a fresh test tree before the start
};

inline GameOptions with_audio_driver(const std::string& driver)
{
    GameOptions options;
    options.audio_driver = driver;
    return options;
}

// The game in a fresh test asset tree (or the given data folder), its audio
// recorded by SDL's disk driver; killed by the destructor if still running.
class Game {
public:
    explicit Game(const std::string& audio_driver = "disk") : Game(with_audio_driver(audio_driver)) {}
    explicit Game(const GameOptions& options);
    ~Game();

    XScreen screen;
    std::unique_ptr<GameProcess> process;
    std::string tree;
    bool own_tree = false;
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
    // Waits until the slideshow shows any of its images, the blank one
    // included: the main loop runs and takes keys. (Each image is up for a
    // quarter of a second, the blank one for a single frame when start-up runs
    // late, so a watcher on a busy machine cannot count on seeing one of them.)
    bool shows_slideshow(int timeout_ms = WAIT_MS) const;
    // The HUD clock reads m:ss.
    bool clock_reads(int minutes, int tens, int units, int timeout_ms = WAIT_MS) const;
    // The HUD clock in whole seconds, or -1 when it cannot be read.
    int clock_seconds() const;
    // A fresh countdown, started by the key just sent: 3:01 at its very start
    // and 3:00 a millisecond later. On a busy machine the first frame this
    // test sees may come seconds after the key, so fresh means the clock has
    // lost no more than the seconds since this call (one more for rounding);
    // a countdown that carried on, or one ended, reads far less.
    bool clock_just_started() const;
    bool eggs_read(int eggs, int timeout_ms = WAIT_MS) const;
    // The pause: its banner in the middle of the picture, play dimmed around it.
    bool shows_pause(int timeout_ms = WAIT_MS) const;

    void key(KeySym key, unsigned modifiers = 0) const { screen.send_key(key, modifiers); }
    void keys(KeySym key, int times) const;

    // Bytes of audio recorded so far; whether the tone of a sound file is heard
    // in what was recorded after a byte offset.
    long audio_bytes() const;
    bool hears(const std::string& sound, long from_byte, int timeout_ms = WAIT_MS) const;
    // The loudest sample recorded between two byte offsets, 0 (silence) to 1.
    double loudest_sound(long from_byte, long to_byte) const;
    // How loud the tone of a sound file is at its loudest in what was recorded
    // since a byte offset, measured in tenths of a second: the amplitude of its
    // sine (the test tones are 0.5, played at the channel's volume / 128).
    double tone_loudness(const std::string& sound, long from_byte) const;

    // The whole 800 x 600 picture now, and waiting until it differs from one taken before.
    std::vector<std::uint8_t> picture() const;
    bool picture_changes_from(const std::vector<std::uint8_t>& before, int timeout_ms = WAIT_MS) const;
    // Presses a key and waits until the picture shows its effect.
    bool key_and_wait_for_change(KeySym key, int timeout_ms = WAIT_MS) const;

    // Saves a screenshot named after the running test when it has failed.
    void keep_screenshot_if_failed() const;
};

// Resident memory of a process, in kilobytes (-1 when it cannot be read).
long resident_kb(pid_t pid);

// A picture of a test tree replaced by a FIFO (make_fifo, before the game
// starts): the game's load of it waits in opening the file until the test
// opens the other end, and reads an empty file, which it refuses and goes on
// from, once the test closes it. A FIFO the test never opens holds the game in
// that load for good.
void make_fifo(const std::string& tree, const std::string& picture);
class HeldPicture {
public:
    HeldPicture(const std::string& tree, const std::string& picture) : path(tree + "/" + picture) {}
    ~HeldPicture() { release(); }
    HeldPicture(const HeldPicture&) = delete;
    HeldPicture& operator=(const HeldPicture&) = delete;
    // Waits until the game is inside the picture's load: it has the FIFO open.
    bool game_is_loading(int timeout_ms);
    void release();

private:
    std::string path;
    int writer = -1;
};

// Keys typed before the game's screen exists would be lost: waits for the
// switch to 800 x 600 game mode.
bool wait_for_game_mode(const Game& game, int timeout_ms);

// From the slideshow through the main menu (N) and level 1's card (Space) to
// the first frames of play; false where a screen did not come.
bool reach_play(const Game& game);

// Recognises a picture of the game's real data on screen by sample points: a
// full-screen picture on a grid, a slide where the slideshow draws it, or the
// HUD banner (and so play) along its middle row clear of the clock and eggs.
class PictureMatcher {
public:
    enum Kind { SCREEN, SLIDE, BANNER };
    PictureMatcher(const std::string& data_dir, const std::string& file, Kind kind);
    bool on_screen(const Game& game) const;
    // The same test on a picture already captured (capture_picture).
    bool matches(const eggwalk_test::Screenshot& shot) const;

private:
    struct Point {
        int x, y;  // window position
        eggwalk_test::Rgb colour;
    };
    std::vector<Point> points;
};

}  // namespace e2e
