// key_modifiers.h -- the modifier keys held during the key event being handled
#pragma once

// GLUT_ACTIVE_* bits of the modifiers held now. Read from the source the shell
// sets once the game's window exists; 0 before that, or the value a test set.
int key_modifiers();

// Key events the game makes itself (a game controller's) carry their own
// modifiers: between these two calls key_modifiers() returns `modifiers`.
// (GLUT can only tell the modifiers inside its own input handlers.)
void begin_made_key_event(int modifiers);
void end_made_key_event();

// Where key_modifiers() reads from (glutGetModifiers once there is a window).
void set_key_modifier_source(int (*source)());

// Test seam: from now on key_modifiers() returns modifiers.
void set_test_key_modifiers(int modifiers);
// Back to the source (tests only).
void clear_test_key_modifiers();
