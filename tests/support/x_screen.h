// x_screen.h -- what an end-to-end test sees and types on the test display: pixels, screen mode, keys
#pragma once

#include "screenshot.h"

#include <string>

// Xlib's own types, declared here without <X11/Xlib.h>: its macros (None, Bool,
// Status...) would break GoogleTest in every test that includes this header.
typedef struct _XDisplay Display;
typedef unsigned long KeySym;

namespace eggwalk_test {

struct ScreenSize {
    int width = 0;
    int height = 0;
    bool operator==(const ScreenSize&) const = default;
};

std::string to_string(ScreenSize s); // "1024x768"

enum KeyModifier : unsigned {
    NO_MODIFIER = 0,
    SHIFT = 1u << 0,
    CONTROL = 1u << 1,
};

// The game draws an 800x600 picture. In full-screen mode the screen shows the
// top-left 800x600 of the desktop; in a window the picture is the window.
constexpr int PICTURE_WIDTH = 800;
constexpr int PICTURE_HEIGHT = 600;

// One connection to $DISPLAY (as set by tools/with-display). X errors are
// turned into exceptions instead of ending the test process.
class XScreen {
public:
    // Throws std::runtime_error when $DISPLAY cannot be opened or lacks XTest.
    XScreen();
    ~XScreen();
    XScreen(const XScreen&) = delete;
    XScreen& operator=(const XScreen&) = delete;

    Display* display() const { return display_; }

    // The video mode the screen shows now: 800x600 while the game is in
    // full-screen mode, the starting size once it has left it.
    ScreenSize screen_size() const;

    // The whole desktop (root window), converted from whatever depth the display uses.
    Screenshot capture() const;
    // A rectangle of it in desktop coordinates (origin top-left); pixels off the
    // desktop read as black.
    Screenshot capture(int x, int y, int width, int height) const;

    // The 800x600 picture the player sees (see picture_origin); use
    // Screenshot::at_lower_left to read it in the game's coordinates.
    Screenshot capture_picture() const;

    // Desktop pixel, origin at the top-left corner as X counts; black off the desktop.
    Rgb pixel_at_top_left(int x, int y) const;
    // Picture pixel as the game draws it with OpenGL: origin at the lower-left
    // corner of the 800x600 picture, y upwards.
    Rgb pixel_at(int x, int y) const;
    // Where the picture's top-left corner is on the desktop: the visible corner of
    // the screen in full-screen mode, else the topmost visible 800x600 window, else (0,0).
    void picture_origin(int& x, int& y) const;

    // Press and release through XTest, holding Shift and/or Control around it.
    void send_key(KeySym key, unsigned modifiers = NO_MODIFIER) const;
    // Raw halves, for holding a key down across frames.
    void press_key(KeySym key) const;
    void release_key(KeySym key) const;

    // Another program's window: a small window of this connection, mapped at
    // desktop position (x, y) and given the keyboard focus. Returns its id.
    unsigned long open_focused_window(int x, int y) const;
    // Closes it; the keyboard follows the pointer again.
    void close_window(unsigned long window) const;

    // A PNG of the desktop, for looking at after a failed test.
    void save_png(const std::string& path) const;

private:
    void fake_key(KeySym key, bool down) const;
    void check_errors(const char* what) const;

    Display* display_ = nullptr;
};

// Saves the desktop as <folder>/<name>.png, the folder being
// $EGGWALK_SCREENSHOT_DIR or else the current directory, and returns the path.
// Meant for a test's failure branch, so it reports problems instead of throwing.
std::string save_failure_screenshot(const XScreen& screen, const std::string& name);

} // namespace eggwalk_test
