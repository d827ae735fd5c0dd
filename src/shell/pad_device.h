// pad_device.h -- the game controller itself: SDL 1.2's joystick on the
// desktop, the browser's Gamepad API through emscripten's SDL 1.2 in the page
// (the button layouts differ: shell/pad_layout). One pad is used: the first found.
#pragma once

#include "shell/pad_mapping.h"

// Starts SDL's joystick support and opens the first pad there is, if any.
void open_pad_device();

// Closes the pad and looks for one again: a pad plugged in since (or again)
// is found. Costs a scan of the system's input devices on the desktop.
void rescan_pad_device();

// What the pad shows now; nothing held when no pad is open.
PadState read_pad_device();
