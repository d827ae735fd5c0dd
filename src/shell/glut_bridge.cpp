// glut_bridge.cpp -- the screen's GLUT handler slots and buffer swap
#include "shell/glut_bridge.h"

#include <GL/freeglut.h>

#include "core/key_modifiers.h"

HandlerSlots handler_slots;

namespace {

// Whether GLUT may be called.
struct BridgeState {
    bool window_ready = false;
};

BridgeState bridge_state;

}  // namespace

void set_keyboard_handler(KeyHandler handler)
{
    handler_slots.keyboard = handler;
    if (bridge_state.window_ready)
        glutKeyboardFunc(handler);
}

void set_special_key_handler(SpecialKeyHandler handler)
{
    handler_slots.special = handler;
    if (bridge_state.window_ready)
        glutSpecialFunc(handler);
}

void set_display_handler(FrameHandler handler)
{
    handler_slots.display = handler;
    if (bridge_state.window_ready)
        glutDisplayFunc(handler);
}

void set_idle_handler(FrameHandler handler)
{
    handler_slots.idle = handler;
    if (bridge_state.window_ready)
        glutIdleFunc(handler);
}

namespace {

// What follows every swap: the window fallback's wait for its next frame
// time; nothing in game mode.
FrameHandler current_pacer = nullptr;

}  // namespace

void set_frame_pacer(FrameHandler pacer)
{
    current_pacer = pacer;
}

FrameHandler frame_pacer()
{
    return current_pacer;
}

void mark_glut_window_ready()
{
    bridge_state.window_ready = true;
    set_key_modifier_source(glutGetModifiers);
}

bool glut_window_ready()
{
    return bridge_state.window_ready;
}

void swap_frame()
{
    if (bridge_state.window_ready)
        glutSwapBuffers();
    if (bridge_state.window_ready && current_pacer != nullptr)
        current_pacer();
}

void reset_handler_slots()
{
    handler_slots = HandlerSlots{};
    clear_test_key_modifiers();
}
