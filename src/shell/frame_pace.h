// frame_pace.h -- holding the full-screen window to the game's 75 pictures a second
#pragma once

// The game's designed pace: its full-screen mode runs at 75 Hz.
constexpr int WINDOW_FRAMES_PER_SECOND = 75;

// Milliseconds from now_ms (a game clock reading) to the next 1/75 s boundary,
// the boundaries counted from the clock's start: 0, 14, 27, 40, ... ms (each
// rounded up to a whole millisecond). Always 1 to 14, so a frame drawn just
// after a boundary waits for the following one and never two frames share a
// 1/75 s slot, however quickly they are drawn.
int ms_until_next_frame(int now_ms);

// Sleeps until the next 1/75 s boundary by the game clock. The window fallback
// calls it after each swap, so the next picture is drawn at its own time and
// the key events that arrived meanwhile are handled just before it.
void wait_for_next_frame();
