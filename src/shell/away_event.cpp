// away_event.cpp -- which X events of the game's window mean the player is away
#include "shell/away_event.h"

bool means_player_away(const XEvent& event)
{
    switch (event.type) {
    case FocusOut:
        return event.xfocus.mode != NotifyGrab && event.xfocus.mode != NotifyUngrab &&
               event.xfocus.detail != NotifyInferior;
    case UnmapNotify:
        return true;
    case VisibilityNotify:
        return event.xvisibility.state == VisibilityFullyObscured;
    default:
        return false;
    }
}
