// player_choices.cpp -- the player's choices: a window or full screen, and the volumes
#include "shell/player_choices.h"

#include <cstdio>

namespace {

// printable keeps at most this many bytes of the outside text; an escaped byte counts as one of
// them even though it prints as four characters.
constexpr size_t PRINTABLE_LENGTH = 40;

// One choice: its name, what its value means, and where it goes.
struct Choice {
    const char* name;
    bool is_switch;                             // yes or no; else a volume
    // Set only for "fullscreen", which writes the same window field as "window", so the value read
    // is flipped before it is stored.
    bool inverted;                              // "fullscreen = yes" means no window
    // Each row sets exactly one of these two member pointers; is_switch says which one set_choice
    // follows.
    std::optional<bool> ChoiceChanges::*flag;   // for switches
    std::optional<int> ChoiceChanges::*volume;  // for volumes
};

// "window" and "fullscreen" both point at ChoiceChanges::window, so whichever of the two is set
// later wins.
constexpr Choice CHOICES[] = {
    {"window", true, false, &ChoiceChanges::window, nullptr},
    {"fullscreen", true, true, &ChoiceChanges::window, nullptr},
    {"music-volume", false, false, nullptr, &ChoiceChanges::music_volume},
    {"effects-volume", false, false, nullptr, &ChoiceChanges::effects_volume},
    {"mute", true, false, &ChoiceChanges::mute, nullptr},
};

// The name must match exactly, case included; the value is the only part read without regard to
// case.
const Choice* find_choice(std::string_view name)
{
    for (const Choice& choice : CHOICES) {
        if (name == choice.name)
            return &choice;
    }
    return nullptr;
}

// Lowers ASCII letters only, so the result does not depend on the locale.
char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? (char)(c - 'A' + 'a') : c;
}

// Only `text` is lowered, so `word` must already be lower case: "YES" matches "yes".
bool same_word(std::string_view text, std::string_view word)
{
    if (text.size() != word.size())
        return false;
    for (size_t i = 0; i < text.size(); i++) {
        if (lower(text[i]) != word[i])
            return false;
    }
    return true;
}

std::optional<bool> read_switch(std::string_view value)
{
    for (const char* yes : {"yes", "true", "on"}) {
        if (same_word(value, yes))
            return true;
    }
    for (const char* no : {"no", "false", "off"}) {
        if (same_word(value, no))
            return false;
    }
    return std::nullopt;
}

// Digits only, at most three of them, 0 to 100.
std::optional<int> read_volume(std::string_view value)
{
    // Three digits at most keeps the number within 999, so the sum below cannot overflow; "0100"
    // is rejected for its length, while "007" reads as 7.
    if (value.empty() || value.size() > 3)
        return std::nullopt;
    int number = 0;
    for (char c : value) {
        if (c < '0' || c > '9')
            return std::nullopt;
        number = number * 10 + (c - '0');
    }
    // For example, "140" reads as 140, which is over 100, so it is refused.
    if (number > MAX_VOLUME_PERCENT)
        return std::nullopt;
    return number;
}

}  // namespace

std::string set_choice(ChoiceChanges& changes, std::string_view name, std::string_view value)
{
    const Choice* choice = find_choice(name);
    if (choice == nullptr)
        return "unknown setting '" + printable(name) + "'";
    if (choice->is_switch) {
        std::optional<bool> on = read_switch(value);
        if (!on)
            return std::string(choice->name) + " takes yes or no, not '" + printable(value) + "'";
        // The switch is flipped when the row is inverted: "fullscreen = yes" gives true != true,
        // which stores window = false.
        changes.*choice->flag = *on != choice->inverted;
    } else {
        std::optional<int> percent = read_volume(value);
        if (!percent)
            return std::string(choice->name) + " takes a whole number from 0 to 100, not '" + printable(value) + "'";
        changes.*choice->volume = *percent;
    }
    // An empty string is the mark of success; callers test for emptiness, not for the text of a
    // message.
    return "";
}

bool is_choice_name(std::string_view name)
{
    return find_choice(name) != nullptr;
}

bool is_switch_choice(std::string_view name)
{
    const Choice* choice = find_choice(name);
    return choice != nullptr && choice->is_switch;
}

PlayerChoices apply_changes(PlayerChoices choices, const ChoiceChanges& changes)
{
    // value_or keeps the earlier value where this source set nothing, so applying the settings
    // file first and the command line second lets the command line win.
    choices.window = changes.window.value_or(choices.window);
    choices.music_volume = changes.music_volume.value_or(choices.music_volume);
    choices.effects_volume = changes.effects_volume.value_or(choices.effects_volume);
    choices.mute = changes.mute.value_or(choices.mute);
    return choices;
}

int music_percent(const PlayerChoices& choices)
{
    // Muting reports 0 but leaves the stored volumes alone, so they hold again once mute is off.
    return choices.mute ? 0 : choices.music_volume;
}

int effects_percent(const PlayerChoices& choices)
{
    return choices.mute ? 0 : choices.effects_volume;
}

std::string printable(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size() && i < PRINTABLE_LENGTH; i++) {
        unsigned char c = (unsigned char)text[i];
        // The backslash is escaped too, so a literal "\x41" in the input cannot be mistaken for an
        // escape in the output; a tab, for example, prints as \x09.
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += (char)c;
        } else {
            // Five bytes hold the four characters "\xHH" and the terminating NUL.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        }
    }
    // The "..." is added only when bytes were actually dropped.
    if (text.size() > PRINTABLE_LENGTH)
        out += "...";
    return out;
}
