// pad_mapping.h -- what a game controller does: its buttons and stick turned into the screens' own keys
//
// A pad can do nothing the keyboard cannot: every button press becomes one
// key of the screen's own key table, and a held direction becomes the arrow
// key events a held key makes. The pad never quits the game or skips a level.
#pragma once

#include <optional>
#include <vector>

#include "shell/glut_bridge.h"

// A pad's buttons and D-pad directions, as bits. The touch screen's pad and
// the page's exported eggwalk_set_touch_pad use the same bits.
enum PadButton : unsigned {
    PAD_UP = 1u << 0,
    PAD_DOWN = 1u << 1,
    PAD_LEFT = 1u << 2,
    PAD_RIGHT = 1u << 3,
    PAD_A = 1u << 4,
    PAD_B = 1u << 5,
    PAD_X = 1u << 6,
    PAD_Y = 1u << 7,
    PAD_START = 1u << 8,
    PAD_SHOULDER = 1u << 9,  // either shoulder button
};

constexpr unsigned PAD_DPAD = PAD_UP | PAD_DOWN | PAD_LEFT | PAD_RIGHT;
constexpr int STICK_MAX = 32767;

// What a pad shows at one moment.
struct PadState {
    unsigned buttons = 0;  // PadButton bits held
    int stick_x = 0;       // the left stick: -32768 (left) to 32767 (right)
    int stick_y = 0;       // -32768 (up) to 32767 (down)
};

// Two pads read as one: a button held on either, and on each stick axis the
// one pushed further.
PadState merge_pads(const PadState& a, const PadState& b);

// A held direction walks like a held arrow key: one step at once, the next
// after PAD_REPEAT_DELAY_MS, then one every PAD_REPEAT_INTERVAL_MS. 25 steps a
// second is the keyboard's repeat rate that every level's time was checked
// at, so a level takes as long with a pad as at a keyboard. The delay only
// has to be longer than a tap (so one tap is one step), and is much shorter
// than the keyboard's 660 ms, which suits typing, not walking: turns cost a
// quarter of a second instead of two thirds.
constexpr int PAD_REPEAT_DELAY_MS = 250;
constexpr int PAD_REPEAT_INTERVAL_MS = 40;
// Steps owed to a held direction are made at the next look, but no more than
// this many at once (200 ms of walking), so a game held up for a long moment
// does not leap across the map afterwards.
constexpr int PAD_MAX_STEPS_PER_LOOK = 5;

// The stick: at rest inside STICK_DEAD_ZONE (a quarter of its travel); from
// rest it walks once pushed past STICK_PUSH, and stops when back inside the
// dead zone, so a stick held near the edge does not flicker between walking
// and standing. On a diagonal the axis pushed further wins; once walking
// along one axis, the other takes over only when pushed STICK_TURN_MARGIN
// further, so a stick held near 45 degrees does not flicker between two ways.
constexpr int STICK_DEAD_ZONE = 8192, STICK_PUSH = 12288, STICK_TURN_MARGIN = 4096;

// What the pad remembers from one look to the next.
struct PadMemory {
    unsigned buttons = 0;              // held at the last look
    unsigned walking = 0;              // the direction walked (one of PAD_DPAD), or 0
    bool walking_by_stick = false;     // the stick, not the D-pad, gives it
    int next_step_ms = 0;              // when the held direction steps next
};

// One thing the pad did since the last look.
struct PadAction {
    PadButton button;  // PAD_A, PAD_B, PAD_X, PAD_Y or PAD_START pressed; or a step PAD_UP .. PAD_RIGHT
    bool careful;      // a step with a shoulder button held: Shift's careful step
};

// Looks at the pad at now_ms: the buttons pressed since the last look (each
// once, however long it is held, in the order A, B, X, Y, Start), then the
// steps the held direction owes. Which way it walks: the D-pad before the
// stick; on a D-pad diagonal the direction pressed last, else the one already
// walked, else the left-right one; on the stick as described above.
std::vector<PadAction> look_at_pad(PadMemory& memory, const PadState& now, int now_ms);

// A key event made for the pad.
struct PadKey {
    bool arrow;     // an arrow key (for the special-key handler), else a character
    int key;        // GLUT_KEY_UP .. GLUT_KEY_DOWN, or the character
    int modifiers;  // GLUT_ACTIVE_SHIFT for a careful step, else 0
};

// The key an action makes on the screen whose keyboard handler is `screen`:
// a step is always its arrow key (which goes where arrow keys go); a button
// is the key its row of the screen's table lists, or nothing.
//
//   screen                         A        B    X    Y    Start
//   slideshow, credits             Space                   Space
//   main menu                      N                  I    N
//   instructions                            B
//   level card, game over, victory Space
//   play                                         M         P
//   pause                                   Q              P
//   level lost                     R        Q
std::optional<PadKey> key_for(KeyHandler screen, const PadAction& action);
