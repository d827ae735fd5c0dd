// web_pad_device.cpp -- the game controller in the browser: the Gamepad API
// through emscripten's SDL 1.2, and the page's touch pad
//
// Emscripten's SDL reads the browser's pads afresh at every call, so the game
// never calls SDL_JoystickUpdate here: that call only queues SDL events, which
// a game without SDL video never takes off the queue.
#include "shell/pad_device.h"

#include <SDL.h>
#include <emscripten.h>

#include "shell/pad.h"
#include "shell/pad_layout.h"

namespace {

// The pad in use; lives for the whole run.
struct PadDevice {
    SDL_Joystick* joystick = nullptr;
};

PadDevice pad_device;

}  // namespace

void open_pad_device()
{
    // The browser lists empty pad slots too; the first slot that holds a pad is used.
    for (int i = 0; i < SDL_NumJoysticks() && pad_device.joystick == nullptr; i++)
        pad_device.joystick = SDL_JoystickOpen(i);
}

void rescan_pad_device()
{
    if (pad_device.joystick != nullptr)
        SDL_JoystickClose(pad_device.joystick);
    pad_device.joystick = nullptr;
    open_pad_device();
}

PadState read_pad_device()
{
    SDL_Joystick* joystick = pad_device.joystick;
    if (joystick == nullptr)
        return {};
    return read_standard_pad(read_raw_pad(joystick));
}

// Called by the page (web/page.js) with the state of its on-screen pad.
//   buttons  the PadButton bits held (shell/pad_mapping.h): up 1, down 2,
//            left 4, right 8, A 16, B 32, X 64, Y 128, Start 256, shoulder 512
//   stick_x  the touch stick across, -32768 (left) to 32767 (right); 0 at rest
//   stick_y  the touch stick up and down, -32768 (up) to 32767 (down); 0 at rest
// The state stays until the next call: call again with 0, 0, 0 when the
// player lets go. It is merged with the real pad's (buttons held on either,
// on each stick axis the one pushed further) and goes through the same mapping.
extern "C" EMSCRIPTEN_KEEPALIVE void eggwalk_set_touch_pad(int buttons, int stick_x, int stick_y)
{
    set_touch_pad({(unsigned)buttons, stick_x, stick_y});
}
