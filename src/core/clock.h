// clock.h -- the game's millisecond clock
#pragma once

// Milliseconds of wall-clock time since the process started (monotonic).
// The countdown and the slideshow read the time only through this function.
int game_clock_ms();

// Test seam: from now on game_clock_ms() returns ms until set again.
void set_test_clock(int ms);
// Back to the real clock.
void use_real_clock();
