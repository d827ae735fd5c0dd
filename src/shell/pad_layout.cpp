// pad_layout.cpp -- which of a game controller's numbered buttons is which
#include "shell/pad_layout.h"

namespace {

// SDL's hat bits.
constexpr unsigned HAT_UP = 0x01, HAT_RIGHT = 0x02, HAT_DOWN = 0x04, HAT_LEFT = 0x08;
// A pad reporting 12 or more buttons is read with MANY_BUTTON_STYLE, one with fewer with
// XBOX_STYLE.
constexpr int MANY_BUTTONS = 12;
// Only buttons 0 to 31 fit the RawPad mask; read_raw_pad stops there so the shift stays inside a
// 32-bit unsigned.
constexpr int MAX_BUTTONS = 32;

// Which button numbers give each pad button.
struct ButtonNumbers {
    PadButton button;
    // Any one of these bits held sets the pad button, so either shoulder (or trigger) gives
    // PAD_SHOULDER.
    unsigned numbers;  // bit i: button i
};

constexpr unsigned bit(int i)
{
    return 1u << i;
}

constexpr ButtonNumbers XBOX_STYLE[] = {
    {PAD_A, bit(0)}, {PAD_B, bit(1)}, {PAD_X, bit(2)}, {PAD_Y, bit(3)},
    {PAD_SHOULDER, bit(4) | bit(5)}, {PAD_START, bit(7)},
};
constexpr ButtonNumbers MANY_BUTTON_STYLE[] = {
    {PAD_A, bit(0)}, {PAD_B, bit(1)}, {PAD_Y, bit(2)}, {PAD_X, bit(3)},
    {PAD_SHOULDER, bit(4) | bit(5) | bit(6) | bit(7)}, {PAD_START, bit(9)},
};
constexpr ButtonNumbers STANDARD[] = {
    {PAD_A, bit(0)}, {PAD_B, bit(1)}, {PAD_X, bit(2)}, {PAD_Y, bit(3)},
    {PAD_SHOULDER, bit(4) | bit(5) | bit(6) | bit(7)}, {PAD_START, bit(9)},
    {PAD_UP, bit(12)}, {PAD_DOWN, bit(13)}, {PAD_LEFT, bit(14)}, {PAD_RIGHT, bit(15)},
};

// ORs in every entry whose numbers meet raw.buttons and copies the first two axes unchanged; the
// hat is left to the caller.
template <size_t N>
PadState read_buttons(const ButtonNumbers (&layout)[N], const RawPad& raw)
{
    PadState state;
    for (const ButtonNumbers& entry : layout) {
        if (raw.buttons & entry.numbers)
            state.buttons |= entry.button;
    }
    state.stick_x = raw.axis_x;
    state.stick_y = raw.axis_y;
    return state;
}

}  // namespace

// button_count keeps the true count even past 32; a pad with fewer than two axes or no hat leaves
// those fields at 0.
RawPad read_raw_pad(SDL_Joystick* joystick)
{
    RawPad raw;
    raw.button_count = SDL_JoystickNumButtons(joystick);
    for (int i = 0; i < raw.button_count && i < MAX_BUTTONS; i++) {
        if (SDL_JoystickGetButton(joystick, i))
            raw.buttons |= 1u << i;
    }
    if (SDL_JoystickNumAxes(joystick) >= 2) {
        raw.axis_x = SDL_JoystickGetAxis(joystick, 0);
        raw.axis_y = SDL_JoystickGetAxis(joystick, 1);
    }
    if (SDL_JoystickNumHats(joystick) >= 1)
        raw.hat = SDL_JoystickGetHat(joystick, 0);
    return raw;
}

PadState read_linux_pad(const RawPad& raw)
{
    // An 11-button pad reads button 2 as X; a 12-button pad reads it as Y.
    PadState state = raw.button_count >= MANY_BUTTONS ? read_buttons(MANY_BUTTON_STYLE, raw)
                                                      : read_buttons(XBOX_STYLE, raw);
    if (raw.hat & HAT_UP) state.buttons |= PAD_UP;
    if (raw.hat & HAT_DOWN) state.buttons |= PAD_DOWN;
    if (raw.hat & HAT_LEFT) state.buttons |= PAD_LEFT;
    if (raw.hat & HAT_RIGHT) state.buttons |= PAD_RIGHT;
    return state;
}

// The hat is ignored here: this layout gives the D-pad as buttons 12 to 15.
PadState read_standard_pad(const RawPad& raw)
{
    return read_buttons(STANDARD, raw);
}
