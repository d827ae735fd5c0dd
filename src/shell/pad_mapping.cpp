// pad_mapping.cpp -- what a game controller does: its buttons and stick turned into the screens' own keys
#include "shell/pad_mapping.h"

#include <GL/freeglut.h>

#include <cstdlib>

#include "shell/keys.h"

namespace {

// Which key each button gives on a screen; 0: none.
struct PadScreenKeys {
    KeyHandler screen;
    char a, b, x, y, start;
};

// Rows are found by the keyboard handler registered now; each character is passed to that handler,
// so it acts only if that screen's key table lists it. A screen without a row gets arrow keys
// only.
constexpr PadScreenKeys PAD_SCREEN_KEYS[] = {
    {on_to_menu_key, ' ', 0, 0, 0, ' '},  // slideshow and credits share their handler
    {on_main_menu_key, 'n', 0, 0, 'i', 'n'},
    {on_instructions_key, 0, 'b', 0, 0, 0},
    {on_level_card_key, ' ', 0, 0, 0, 0},
    {on_game_over_key, ' ', 0, 0, 0, 0},
    {on_victory_key, ' ', 0, 0, 0, 0},
    {on_play_key, 0, 0, 'm', 0, 'p'},
    {on_pause_key, 0, 'q', 0, 0, 'p'},
    {on_level_lost_key, 'r', 'q', 0, 0, 0},
};

// Order in which buttons pressed in the same look are delivered; the shoulder and D-pad give no
// presses of their own.
constexpr PadButton PRESS_ORDER[] = {PAD_A, PAD_B, PAD_X, PAD_Y, PAD_START};
// Left-right first: on a diagonal nothing else decides, the side step wins.
constexpr PadButton DIRECTION_ORDER[] = {PAD_LEFT, PAD_RIGHT, PAD_UP, PAD_DOWN};

// Keeps the sign of the value farther from rest; a tie goes to a, e.g. stronger(300, -300) is 300.
int stronger(int a, int b)
{
    return std::abs(a) >= std::abs(b) ? a : b;
}

bool is_single_bit(unsigned bits)
{
    return bits != 0 && (bits & (bits - 1)) == 0;
}

// Turns several held D-pad bits into one: holding left and then adding up gives up, the newly
// pressed bit; on later looks up stays because it is the walk already under way. Two bits pressed
// together with no walk among them fall to DIRECTION_ORDER.
unsigned dpad_direction(unsigned held, const PadMemory& memory)
{
    if (held == 0 || is_single_bit(held))
        return held;
    unsigned newly = held & ~memory.buttons;
    if (is_single_bit(newly))
        return newly;
    if (memory.walking & held)
        return memory.walking;
    for (PadButton direction : DIRECTION_ORDER) {
        if (held & direction)
            return direction;
    }
    return 0;
}

// Starting a stick walk needs a push beyond STICK_PUSH, keeping one only beyond STICK_DEAD_ZONE; a
// stick walk in progress turns only once the other axis leads by more than STICK_TURN_MARGIN, so
// near the diagonal it keeps its direction.
unsigned stick_direction(const PadState& now, const PadMemory& memory)
{
    int across = std::abs(now.stick_x), up_down = std::abs(now.stick_y);
    int pushed = across > up_down ? across : up_down;
    bool was_walking = memory.walking_by_stick && memory.walking != 0;
    if (pushed <= (was_walking ? STICK_DEAD_ZONE : STICK_PUSH))
        return 0;
    bool was_across = memory.walking & (PAD_LEFT | PAD_RIGHT);
    bool along_x = was_walking ? (was_across ? up_down <= across + STICK_TURN_MARGIN
                                             : across > up_down + STICK_TURN_MARGIN)
                               : across >= up_down;
    if (along_x)
        return now.stick_x < 0 ? PAD_LEFT : PAD_RIGHT;
    return now.stick_y < 0 ? PAD_UP : PAD_DOWN;
}

}  // namespace

PadState merge_pads(const PadState& a, const PadState& b)
{
    return {a.buttons | b.buttons, stronger(a.stick_x, b.stick_x), stronger(a.stick_y, b.stick_y)};
}

// Presses count only on the look where a button goes down. A changed direction gives one step at
// once and its first repeat PAD_REPEAT_DELAY_MS later; a held one steps every
// PAD_REPEAT_INTERVAL_MS, at most PAD_MAX_STEPS_PER_LOOK in one look. Letting go gives nothing.
std::vector<PadAction> look_at_pad(PadMemory& memory, const PadState& now, int now_ms)
{
    std::vector<PadAction> actions;
    unsigned pressed = now.buttons & ~memory.buttons;
    for (PadButton button : PRESS_ORDER) {
        if (pressed & button)
            actions.push_back({button, false});
    }

    unsigned dpad = dpad_direction(now.buttons & PAD_DPAD, memory);
    unsigned direction = dpad != 0 ? dpad : stick_direction(now, memory);
    bool careful = now.buttons & PAD_SHOULDER;
    if (direction != memory.walking) {
        if (direction != 0) {
            actions.push_back({(PadButton)direction, careful});
            memory.next_step_ms = now_ms + PAD_REPEAT_DELAY_MS;
        }
    } else if (direction != 0) {
        int steps = 0;
        while (now_ms >= memory.next_step_ms && steps < PAD_MAX_STEPS_PER_LOOK) {
            actions.push_back({(PadButton)direction, careful});
            memory.next_step_ms += PAD_REPEAT_INTERVAL_MS;
            steps++;
        }
        if (now_ms >= memory.next_step_ms)  // the steps beyond the limit are let go
            memory.next_step_ms = now_ms + PAD_REPEAT_INTERVAL_MS;
    }
    memory.walking = direction;
    memory.walking_by_stick = direction != 0 && dpad == 0;
    // Stored last: dpad_direction above needed the previous look's buttons to find the newly
    // pressed one.
    memory.buttons = now.buttons;
    return actions;
}

// Directions become arrow keys on any screen, with Shift when the shoulder is held; other buttons
// are looked up in the current screen's row, and nullopt means there is nothing to send.
std::optional<PadKey> key_for(KeyHandler screen, const PadAction& action)
{
    int modifiers = action.careful ? GLUT_ACTIVE_SHIFT : 0;
    switch (action.button) {
    case PAD_LEFT: return PadKey{true, GLUT_KEY_LEFT, modifiers};
    case PAD_UP: return PadKey{true, GLUT_KEY_UP, modifiers};
    case PAD_RIGHT: return PadKey{true, GLUT_KEY_RIGHT, modifiers};
    case PAD_DOWN: return PadKey{true, GLUT_KEY_DOWN, modifiers};
    default: break;
    }
    for (const PadScreenKeys& row : PAD_SCREEN_KEYS) {
        if (row.screen != screen)
            continue;
        char key = action.button == PAD_A   ? row.a
                   : action.button == PAD_B ? row.b
                   : action.button == PAD_X ? row.x
                   : action.button == PAD_Y ? row.y
                   : action.button == PAD_START ? row.start
                                                : 0;
        if (key != 0)
            return PadKey{false, key, 0};
    }
    return std::nullopt;
}
