// synced_swaps.h -- asking the driver to sync buffer swaps to the display's refresh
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
// Called by open_game_screen once the screen is up.
SwapControl request_synced_swaps();
