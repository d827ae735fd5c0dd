// away_event.h -- which X events of the game's window mean the player is away
#pragma once

#include <X11/Xlib.h>

// The keyboard went to another window (not one inside the game's, and not a
// passing grab such as a desktop shortcut), the window was unmapped (iconified
// or hidden), or another window covers it whole.
bool means_player_away(const XEvent& event);
