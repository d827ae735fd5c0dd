// Which X events of the game's window mean the player has gone away from it.
#include <gtest/gtest.h>

#include "shell/away_event.h"

namespace {

// Builds a zeroed XEvent whose only fields set are the FocusOut type, mode and detail.
XEvent focus_out(int mode, int detail)
{
    XEvent event{};
    event.xfocus.type = FocusOut;
    event.xfocus.mode = mode;
    event.xfocus.detail = detail;
    return event;
}

// For event types judged by type alone; every other field stays zero.
XEvent of_type(int type)
{
    XEvent event{};
    event.type = type;
    return event;
}

// Sets the VisibilityNotify type and the visibility state; the rest stays zero.
XEvent visibility(int state)
{
    XEvent event{};
    event.xvisibility.type = VisibilityNotify;
    event.xvisibility.state = state;
    return event;
}

struct AwayCase {
    const char* what;
    XEvent event;
    bool away;
};

TEST(AwayEvent, KeyboardGoneWindowUnmappedOrCoveredWholeMeanAway)
{
    // Focus loss counts as away unless its mode is a grab or ungrab or its detail is
    // NotifyInferior. Unmapping and full covering count as away; partial covering, regained focus,
    // mapping and reconfiguring do not.
    const AwayCase cases[] = {
        {"another window takes the keyboard", focus_out(NotifyNormal, NotifyNonlinear), true},
        {"the keyboard moves on while grabbed (game mode)", focus_out(NotifyWhileGrabbed, NotifyNonlinear), true},
        {"focus leaves the window under the pointer", focus_out(NotifyNormal, NotifyPointer), true},
        {"focus moves to the window manager's frame", focus_out(NotifyNormal, NotifyAncestor), true},
        {"a desktop shortcut grabs the keyboard for a moment", focus_out(NotifyGrab, NotifyNonlinear), false},
        {"that grab ends", focus_out(NotifyUngrab, NotifyNonlinear), false},
        {"focus moves inside the game's window", focus_out(NotifyNormal, NotifyInferior), false},
        {"iconified or hidden", of_type(UnmapNotify), true},
        {"covered whole", visibility(VisibilityFullyObscured), true},
        {"covered in part", visibility(VisibilityPartiallyObscured), false},
        {"uncovered", visibility(VisibilityUnobscured), false},
        {"keyboard back", of_type(FocusIn), false},
        {"shown again", of_type(MapNotify), false},
        {"moved or resized", of_type(ConfigureNotify), false},
    };
    // The row's description is printed with any mismatch so the failing event is named.
    for (const AwayCase& c : cases)
        EXPECT_EQ(means_player_away(c.event), c.away) << c.what;
}

}  // namespace
