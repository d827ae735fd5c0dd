// pad_layout.h -- which of a game controller's numbered buttons is which
#pragma once

#include <SDL.h>

#include "shell/pad_mapping.h"

// One pad as SDL's joystick functions report it.
struct RawPad {
    int button_count = 0;
    unsigned buttons = 0;  // bit i: button i held (the first 32 buttons)
    int axis_x = 0;        // axis 0: the left stick across
    int axis_y = 0;        // axis 1: the left stick up and down
    unsigned hat = 0;      // hat 0 as SDL's SDL_HAT_UP, _RIGHT, _DOWN and _LEFT bits (the D-pad)
};

// Reads an open joystick's buttons, first two axes and first hat as they are now.
RawPad read_raw_pad(SDL_Joystick* joystick);

// The desktop's pads as Linux numbers their buttons (in the order of the
// kernel's button codes), D-pad on hat 0:
//   most pads (Xbox style, up to 11 buttons): A 0, B 1, X 2, Y 3,
//     shoulders 4 and 5, Start 7;
//   pads with 12 buttons or more (PlayStation and Switch style, whose
//     triggers are buttons too): A 0, B 1, top button 2 as Y, left button 3
//     as X, shoulders and triggers 4 to 7, Start 9.
PadState read_linux_pad(const RawPad& raw);

// The browser's pads in the Gamepad API's standard layout: A 0, B 1, X 2,
// Y 3, shoulders and triggers 4 to 7, Start 9, D-pad 12 (up), 13 (down),
// 14 (left) and 15 (right).
PadState read_standard_pad(const RawPad& raw);
