// web_synced_swaps.cpp -- the screen's pace in the browser: left to the page
//
// A page has no GLX and must not sleep in its handlers: the browser decides when
// the canvas is shown, so no swap interval is asked for and no pacer is set.
#include "shell/synced_swaps.h"

SwapControl choose_swap_control(const char*)
{
    return SwapControl::NONE;
}

SwapControl request_synced_swaps()
{
    return SwapControl::NONE;
}

void pace_game_screen(bool) {}
