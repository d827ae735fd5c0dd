// x_screen.cpp -- what an end-to-end test sees and types on the test display
#include "x_screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/xf86vmode.h>
#include <X11/keysym.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <stdexcept>

namespace eggwalk_test {

namespace {

// Xlib reports errors through one process-wide callback; remember the last one
// so the call that caused it can throw.
int last_x_error = 0;

int remember_x_error(Display*, XErrorEvent* event)
{
    last_x_error = event->error_code;
    return 0;
}

// One colour channel of a pixel, scaled from however many bits it has to 0..255.
std::uint8_t channel(unsigned long pixel, unsigned long mask)
{
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const unsigned long max = mask >> shift;
    const unsigned long value = (pixel & mask) >> shift;
    return static_cast<std::uint8_t>((value * 255 + max / 2) / max);
}

} // namespace

std::string to_string(ScreenSize s)
{
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

XScreen::XScreen()
{
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name)
        throw std::runtime_error("XScreen: DISPLAY is not set; run the test under tools/with-display");
    display_ = XOpenDisplay(name);
    if (!display_)
        throw std::runtime_error(std::string("XScreen: cannot open display ") + name);
    int event_base, error_base, major, minor;
    if (!XTestQueryExtension(display_, &event_base, &error_base, &major, &minor)) {
        XCloseDisplay(display_);
        throw std::runtime_error(std::string("XScreen: display ") + name + " has no XTest extension");
    }
    XSetErrorHandler(remember_x_error);
    // Keys are tapped, never held. On a busy machine the release can reach the
    // server later than its auto-repeat delay, and a repeated key (a second q
    // that quits from the main menu, a second i that skips another level)
    // would change what the test plays. The display is the test's own.
    XAutoRepeatOff(display_);
    XSync(display_, False);
}

XScreen::~XScreen()
{
    XCloseDisplay(display_);
}

void XScreen::check_errors(const char* what) const
{
    XSync(display_, False);
    if (last_x_error != 0) {
        char text[128] = {};
        XGetErrorText(display_, last_x_error, text, sizeof text);
        last_x_error = 0;
        throw std::runtime_error(std::string("XScreen: ") + what + " failed: " + text);
    }
}

ScreenSize XScreen::screen_size() const
{
    Window root_return;
    int x, y;
    unsigned width, height, border, depth;
    XGetGeometry(display_, DefaultRootWindow(display_), &root_return, &x, &y, &width, &height, &border, &depth);
    ScreenSize size{static_cast<int>(width), static_cast<int>(height)};
    // freeglut switches modes through the VidMode extension, which leaves the
    // desktop at its full size and only changes what the monitor shows.
    int event_base, error_base, dot_clock;
    XF86VidModeModeLine mode{};
    if (XF86VidModeQueryExtension(display_, &event_base, &error_base) &&
        XF86VidModeGetModeLine(display_, DefaultScreen(display_), &dot_clock, &mode)) {
        size.width = std::min<int>(size.width, mode.hdisplay);
        size.height = std::min<int>(size.height, mode.vdisplay);
        if (mode.privsize > 0)
            XFree(mode.c_private);
    }
    check_errors("reading the screen mode");
    return size;
}

Screenshot XScreen::capture() const
{
    Window root_return;
    int x, y;
    unsigned width, height, border, depth;
    XGetGeometry(display_, DefaultRootWindow(display_), &root_return, &x, &y, &width, &height, &border, &depth);
    return capture(0, 0, static_cast<int>(width), static_cast<int>(height));
}

Screenshot XScreen::capture(int x, int y, int width, int height) const
{
    if (width <= 0 || height <= 0)
        throw std::out_of_range("XScreen: cannot capture an empty rectangle");
    Screenshot shot;
    shot.width = width;
    shot.height = height;
    shot.rgb.assign(static_cast<std::size_t>(width) * height * 3, 0);

    // Only the part on the desktop can be read; a window placed at (-1,-1), as
    // freeglut does without a window manager, has its top row and left column off it.
    Window root_return;
    int root_x, root_y;
    unsigned root_width, root_height, border, depth;
    XGetGeometry(display_, DefaultRootWindow(display_), &root_return, &root_x, &root_y, &root_width, &root_height,
                 &border, &depth);
    const int left = std::max(x, 0), top = std::max(y, 0);
    const int right = std::min<int>(x + width, static_cast<int>(root_width));
    const int bottom = std::min<int>(y + height, static_cast<int>(root_height));
    if (left >= right || top >= bottom)
        return shot;

    XImage* raw = XGetImage(display_, DefaultRootWindow(display_), left, top, static_cast<unsigned>(right - left),
                            static_cast<unsigned>(bottom - top), AllPlanes, ZPixmap);
    XSync(display_, False);
    if (!raw || last_x_error) {
        last_x_error = 0;
        if (raw)
            XDestroyImage(raw);
        throw std::runtime_error("XScreen: cannot read the desktop");
    }
    const auto destroy = [](XImage* image) { XDestroyImage(image); }; // a macro, so wrapped
    std::unique_ptr<XImage, decltype(destroy)> image(raw, destroy);
    Visual* visual = DefaultVisual(display_, DefaultScreen(display_));
    // Masks of the image if it has them, else of the visual (both describe the same layout).
    const unsigned long red = image->red_mask ? image->red_mask : visual->red_mask;
    const unsigned long green = image->green_mask ? image->green_mask : visual->green_mask;
    const unsigned long blue = image->blue_mask ? image->blue_mask : visual->blue_mask;
    for (int row = top; row < bottom; ++row)
        for (int column = left; column < right; ++column) {
            const unsigned long pixel = XGetPixel(image.get(), column - left, row - top);
            std::uint8_t* out = &shot.rgb[(static_cast<std::size_t>(row - y) * width + (column - x)) * 3];
            out[0] = channel(pixel, red);
            out[1] = channel(pixel, green);
            out[2] = channel(pixel, blue);
        }
    return shot;
}

Screenshot XScreen::capture_picture() const
{
    int left, top;
    picture_origin(left, top);
    return capture(left, top, PICTURE_WIDTH, PICTURE_HEIGHT);
}

Rgb XScreen::pixel_at_top_left(int x, int y) const
{
    return capture(x, y, 1, 1).at(0, 0);
}

void XScreen::picture_origin(int& x, int& y) const
{
    x = y = 0;
    const int screen = DefaultScreen(display_);
    const ScreenSize mode = screen_size();
    int event_base, error_base;
    if (mode == ScreenSize{PICTURE_WIDTH, PICTURE_HEIGHT} &&
        XF86VidModeQueryExtension(display_, &event_base, &error_base)) {
        XF86VidModeGetViewPort(display_, screen, &x, &y);
        check_errors("reading the viewport");
        return;
    }
    Window root = DefaultRootWindow(display_), parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, root, &root, &parent, &children, &count))
        return;
    // Children come bottom to top; the topmost visible 800x600 window is the game's.
    for (unsigned i = count; i-- > 0;) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display_, children[i], &attributes) && attributes.map_state == IsViewable &&
            attributes.width == PICTURE_WIDTH && attributes.height == PICTURE_HEIGHT) {
            Window child;
            XTranslateCoordinates(display_, children[i], root, 0, 0, &x, &y, &child);
            break;
        }
    }
    if (children)
        XFree(children);
    check_errors("looking for the game's window");
}

Rgb XScreen::pixel_at(int x, int y) const
{
    if (x < 0 || y < 0 || x >= PICTURE_WIDTH || y >= PICTURE_HEIGHT)
        throw std::out_of_range("pixel_at(" + std::to_string(x) + "," + std::to_string(y) +
                                ") is outside the 800x600 picture");
    int left, top;
    picture_origin(left, top);
    return pixel_at_top_left(left + x, top + PICTURE_HEIGHT - 1 - y);
}

void XScreen::fake_key(KeySym key, bool down) const
{
    const KeyCode code = XKeysymToKeycode(display_, key);
    if (code == 0) {
        const char* name = XKeysymToString(key);
        throw std::invalid_argument(std::string("XScreen: no key on the keyboard gives ") + (name ? name : "that keysym"));
    }
    XTestFakeKeyEvent(display_, code, down ? True : False, CurrentTime);
    check_errors("sending a key");
}

void XScreen::press_key(KeySym key) const
{
    fake_key(key, true);
}

void XScreen::release_key(KeySym key) const
{
    fake_key(key, false);
}

void XScreen::send_key(KeySym key, unsigned modifiers) const
{
    if (modifiers & SHIFT)
        press_key(XK_Shift_L);
    if (modifiers & CONTROL)
        press_key(XK_Control_L);
    press_key(key);
    release_key(key);
    if (modifiers & CONTROL)
        release_key(XK_Control_L);
    if (modifiers & SHIFT)
        release_key(XK_Shift_L);
}

unsigned long XScreen::open_focused_window(int x, int y) const
{
    const int screen = DefaultScreen(display_);
    Window window = XCreateSimpleWindow(display_, RootWindow(display_, screen), x, y, 40, 30, 0,
                                        BlackPixel(display_, screen), WhitePixel(display_, screen));
    // No window manager runs on the test display, so the window is viewable
    // (as the focus must be) as soon as the server has mapped it.
    XMapRaised(display_, window);
    XSync(display_, False);
    XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
    check_errors("giving another window the keyboard");
    return window;
}

void XScreen::close_window(unsigned long window) const
{
    XDestroyWindow(display_, window);
    XSetInputFocus(display_, PointerRoot, RevertToPointerRoot, CurrentTime);
    check_errors("closing the other window");
}

void XScreen::save_png(const std::string& path) const
{
    capture().save_png(path);
}

std::string save_failure_screenshot(const XScreen& screen, const std::string& name)
{
    const char* dir = std::getenv("EGGWALK_SCREENSHOT_DIR");
    const std::string path = std::string(dir && *dir ? dir : ".") + "/" + name + ".png";
    try {
        screen.save_png(path);
        std::cerr << "screenshot saved to " << path << "\n";
    } catch (const std::exception& error) {
        std::cerr << "could not save a screenshot: " << error.what() << "\n";
    }
    return path;
}

} // namespace eggwalk_test
