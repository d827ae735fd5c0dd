// pad_device.cpp -- the game controller itself: SDL 1.2's joystick on the
// desktop, the browser's Gamepad API through emscripten's SDL 1.2 in the page
#include "shell/pad_device.h"

#include <SDL.h>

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
#ifndef __EMSCRIPTEN__
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
        return;
#endif
    // The browser lists empty pad slots too: the first slot that holds a pad is used.
    for (int i = 0; i < SDL_NumJoysticks() && pad_device.joystick == nullptr; i++)
        pad_device.joystick = SDL_JoystickOpen(i);
}

void rescan_pad_device()
{
    if (pad_device.joystick != nullptr)
        SDL_JoystickClose(pad_device.joystick);
    pad_device.joystick = nullptr;
#ifndef __EMSCRIPTEN__
    // SDL 1.2 lists its pads once, when its joystick support starts.
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
#endif
    open_pad_device();
}

PadState read_pad_device()
{
    SDL_Joystick* joystick = pad_device.joystick;
    if (joystick == nullptr)
        return {};
#ifdef __EMSCRIPTEN__
    // Emscripten's SDL reads the browser's pads afresh at every call;
    // SDL_JoystickUpdate would only queue SDL events, which a game without SDL
    // video never takes off the queue. A pad that is gone reads 0 buttons.
    return read_standard_pad(read_raw_pad(joystick));
#else
    // SDL has no video here and so no event loop: the pad is read directly.
    SDL_JoystickUpdate();
    return read_linux_pad(read_raw_pad(joystick));
#endif
}
