// away.cpp -- noticing that the player is away on the desktop: X events of the game's own window
//
// freeglut reports a hidden window (its window status) but never the keyboard
// focus, and its entry callback follows the mouse pointer, which a keyboard
// player never moves. So the game opens a second connection to the same X
// server and selects, on its own window, the focus, structure and visibility
// events; X hands them to every client that selected them, so freeglut's own
// event handling is untouched. The display's 50 ms check between frames reads
// them. The same window exists in game mode and in the window fallback.
#include "shell/away.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

#include "shell/away_event.h"
#include "shell/pause.h"

namespace {

// The watching connection and the window it watches; lives for the whole run.
struct AwayWatch {
    Display* display = nullptr;
    Window window = 0;
};

AwayWatch away_watch;

// Set by the error handler while the watch is being set up.
bool watch_refused = false;

int note_refusal(Display*, XErrorEvent*)
{
    watch_refused = true;
    return 0;
}

}  // namespace

void watch_for_player_away()
{
    Display* game_display = glXGetCurrentDisplay();
    GLXDrawable window = glXGetCurrentDrawable();
    if (game_display == nullptr || window == 0)
        return;
    Display* watcher = XOpenDisplay(DisplayString(game_display));
    if (watcher == nullptr)
        return;
    // A refusal must not end the game: without the watch it plays on, only
    // without the automatic pause.
    watch_refused = false;
    XErrorHandler previous = XSetErrorHandler(note_refusal);
    XSelectInput(watcher, window, FocusChangeMask | StructureNotifyMask | VisibilityChangeMask);
    XSync(watcher, False);
    XSetErrorHandler(previous);
    if (watch_refused) {
        XCloseDisplay(watcher);
        return;
    }
    away_watch = {watcher, window};
}

void check_player_away()
{
    if (away_watch.display == nullptr)
        return;
    bool away = false;
    while (XPending(away_watch.display) > 0) {
        XEvent event;
        XNextEvent(away_watch.display, &event);
        away = away || means_player_away(event);
    }
    if (away)
        player_away();
}
