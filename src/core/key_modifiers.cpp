// key_modifiers.cpp -- the modifier keys held during the key event being handled
#include "core/key_modifiers.h"

namespace {

// Where the modifiers come from, the ones a test pretends are held, and
// those of a key event the game makes itself while it is handled.
struct KeyModifierState {
    int (*source)() = nullptr;
    bool set_by_test = false;
    int test_modifiers = 0;
    bool in_made_event = false;
    int made_event_modifiers = 0;
};

KeyModifierState key_modifier_state;

}  // namespace

int key_modifiers()
{
    if (key_modifier_state.in_made_event)
        return key_modifier_state.made_event_modifiers;
    if (key_modifier_state.set_by_test || key_modifier_state.source == nullptr)
        return key_modifier_state.test_modifiers;
    return key_modifier_state.source();
}

void begin_made_key_event(int modifiers)
{
    key_modifier_state.in_made_event = true;
    key_modifier_state.made_event_modifiers = modifiers;
}

void end_made_key_event()
{
    key_modifier_state.in_made_event = false;
}

void set_key_modifier_source(int (*source)())
{
    key_modifier_state.source = source;
}

void set_test_key_modifiers(int modifiers)
{
    key_modifier_state.set_by_test = true;
    key_modifier_state.test_modifiers = modifiers;
}

void clear_test_key_modifiers()
{
    key_modifier_state.set_by_test = false;
    key_modifier_state.test_modifiers = 0;
}
