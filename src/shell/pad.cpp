// pad.cpp -- game controllers in the running game: looked at between frames,
// their key events handed to the handlers of the screen that is up
#include "shell/pad.h"

#include <GL/freeglut.h>

#include "core/clock.h"
#include "core/key_modifiers.h"
#include "shell/glut_bridge.h"
#include "shell/keys.h"
#include "shell/pad_device.h"

namespace {

// What the game knows of its pads; lives for the whole run.
struct PadWatch {
    PadMemory memory;
    PadState touch;                  // the on-screen pad
    bool looked = false;             // the first look follows the start-up's own scan
    KeyHandler screen_seen = nullptr;  // the keyboard handler at the last look
};

PadWatch pad_watch;

bool is_play(KeyHandler screen)
{
    return screen == on_play_key || screen == on_pause_key;
}

void deliver(const PadAction& action)
{
    KeyHandler keyboard = handler_slots.keyboard;  // a key before may have switched screens
    std::optional<PadKey> key = key_for(keyboard, action);
    if (!key)
        return;
    begin_made_key_event(key->modifiers);
    if (key->arrow && handler_slots.special != nullptr)
        handler_slots.special(key->key, 0, 0);
    else if (!key->arrow && keyboard != nullptr)
        keyboard((unsigned char)key->key, 0, 0);
    end_made_key_event();
}

void look_on_timer(int)
{
    look_at_pads(game_clock_ms());
    glutTimerFunc(PAD_LOOK_MS, look_on_timer, 0);
}

}  // namespace

void open_pads()
{
    open_pad_device();
    pad_watch.memory.buttons = read_pad_device().buttons;
    glutTimerFunc(PAD_LOOK_MS, look_on_timer, 0);
}

void look_at_pads(int now_ms)
{
    KeyHandler screen = handler_slots.keyboard;
    if (screen != pad_watch.screen_seen) {
        pad_watch.screen_seen = screen;
        if (pad_watch.looked && screen != nullptr && !is_play(screen))
            rescan_pad_device();
    }
    pad_watch.looked = true;
    PadState now = merge_pads(read_pad_device(), pad_watch.touch);
    for (const PadAction& action : look_at_pad(pad_watch.memory, now, now_ms))
        deliver(action);
}

void set_touch_pad(const PadState& touch)
{
    pad_watch.touch = touch;
}

void reset_pads()
{
    pad_watch = PadWatch{};
}
