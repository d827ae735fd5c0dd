// synced_swaps.h -- the desktop screen's pace: swaps synced to the display's
// refresh where the driver lets the game ask, and the full-screen window held to
// one picture per 1/75 s at most. Swap control through GLX lives only in this
// file's .cpp, so a platform without it replaces that one file (the browser's
// web_synced_swaps.cpp); display.cpp's other use of GLX, finding the X
// connection to wait on when it leaves game mode, is compiled out there.
#pragma once

// The GLX extensions that can set the swap interval, in the order the game
// prefers them: EXT names the window, MESA and SGI act on the current one.
enum class SwapControl { NONE, EXT, MESA, SGI };

// Which extension to use, given the display's GLX extension list (names
// separated by spaces; null or empty when there is none). Names match whole:
// "GLX_EXT_swap_control_tear" alone is not "GLX_EXT_swap_control".
SwapControl choose_swap_control(const char* glx_extensions);

// Asks for a swap interval of 1 (one swap per refresh) on the current window
// through the extension the display offers, looking its function up at run
// time; where none is offered nothing changes. Returns the extension used.
SwapControl request_synced_swaps();

// Called by open_game_screen once its screen is up and current: asks for synced
// swaps, and in the window (not game mode) waits after each swap for the next
// 1/75 s (frame_pace), so the window keeps game mode's pace on renderers that
// do not sync (a refresh slower than 75 Hz, where swaps are synced, sets a
// slower one). Game mode keeps its unpaced loop.
void pace_game_screen(bool game_mode);
