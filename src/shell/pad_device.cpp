// pad_device.cpp -- the game controller on the desktop: SDL 1.2's joystick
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
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
        return;
    if (SDL_NumJoysticks() > 0)
        pad_device.joystick = SDL_JoystickOpen(0);
}

void rescan_pad_device()
{
    if (pad_device.joystick != nullptr)
        SDL_JoystickClose(pad_device.joystick);
    pad_device.joystick = nullptr;
    // SDL 1.2 lists its pads once, when its joystick support starts.
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    open_pad_device();
}

PadState read_pad_device()
{
    SDL_Joystick* joystick = pad_device.joystick;
    if (joystick == nullptr)
        return {};
    // SDL has no video here and so no event loop: the pad is read directly.
    SDL_JoystickUpdate();
    return read_linux_pad(read_raw_pad(joystick));
}
