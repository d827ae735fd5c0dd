// glut_bridge.h -- the screen's GLUT handler slots and buffer swap
//
// A screen is nothing but the handlers registered at that moment. They are
// recorded here as well as handed to GLUT, so that tests can see which screen is
// up and drive the handlers without a window; GLUT itself is only called once
// the game's window exists.
#pragma once

using KeyHandler = void (*)(unsigned char key, int x, int y);
using SpecialKeyHandler = void (*)(int key, int x, int y);
using FrameHandler = void (*)();

// The handlers registered now; lives for the whole run.
struct HandlerSlots {
    KeyHandler keyboard = nullptr;
    SpecialKeyHandler special = nullptr;
    FrameHandler display = nullptr;
    FrameHandler idle = nullptr;
};

extern HandlerSlots handler_slots;

void set_keyboard_handler(KeyHandler handler);
void set_special_key_handler(SpecialKeyHandler handler);
void set_display_handler(FrameHandler handler);
void set_idle_handler(FrameHandler handler);
// What every swap_frame is followed by from now on: the window fallback sets
// the wait for its next frame time; game mode sets none and runs unpaced.
void set_frame_pacer(FrameHandler pacer);
FrameHandler frame_pacer();

// Called once the game's window exists; GLUT calls are made from then on, and
// key_modifiers() reads glutGetModifiers.
void mark_glut_window_ready();
bool glut_window_ready();

// Presents the frame just drawn (glutSwapBuffers once a window exists), then
// calls the frame pacer if one is set.
void swap_frame();

// Clears the slots and the test modifiers (tests only; GLUT keeps what it has).
void reset_handler_slots();
