// pad.h -- game controllers in the running game: looked at between frames,
// their key events handed to the handlers of the screen that is up
#pragma once

#include "shell/pad_mapping.h"

// Looks at the pads every PAD_LOOK_MS (a GLUT timer) while the game runs.
constexpr int PAD_LOOK_MS = 10;

// Start-up: SDL's joystick support, the first pad there is (buttons held at
// this moment count only once let go and pressed again), and the timer.
void open_pads();

// One look: when a picture screen has come up since the last look, looks for
// pads again (never in play or the pause); then reads the pad merged with the
// touch pad and hands each key event the mapping makes to the handler
// registered at that moment, arrow keys to the special-key handler. The
// timer calls it with the game clock; tests call it directly.
void look_at_pads(int now_ms);

// The on-screen touch pad's state, merged with the real pad's until set
// again. In the browser the page sets it through
//   extern "C" void eggwalk_set_touch_pad(int buttons, int stick_x, int stick_y);
// (shell/web_touch_pad.cpp): `buttons` the PadButton bits held (up 1, down 2,
// left 4, right 8, A 16, B 32, X 64, Y 128, Start 256, a shoulder 512);
// `stick_x` from -32768 (left) to 32767 (right) and `stick_y` from -32768 (up)
// to 32767 (down), 0 and 0 at rest. Call it again with 0, 0, 0 to let go.
void set_touch_pad(const PadState& touch);

// Forgets the pads' state (tests only).
void reset_pads();
