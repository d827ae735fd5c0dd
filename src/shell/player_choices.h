// player_choices.h -- the player's choices: a window or full screen, and the volumes
#pragma once

#include <optional>
#include <string>
#include <string_view>

// What the player chose. The defaults are the game as it always was: full
// screen, every sound at the game's own volume.
struct PlayerChoices {
    bool window = false;       // a window instead of full screen
    int music_volume = 100;    // percent of the game's own music volumes
    int effects_volume = 100;  // percent of the game's own effect volumes
    bool mute = false;         // no sound at all, whatever the volumes say
};

// The choices one source (the settings file, the command line) makes; what it
// leaves unset keeps the value of the source before it.
struct ChoiceChanges {
    std::optional<bool> window;
    std::optional<int> music_volume;
    std::optional<int> effects_volume;
    std::optional<bool> mute;
};

constexpr int MAX_VOLUME_PERCENT = 100;

// Sets one choice from its name and its text value, the same in the settings
// file and on the command line: "window", "fullscreen" and "mute" take yes or
// no (also true/false, on/off); "music-volume" and "effects-volume" a whole
// number from 0 to 100. Returns what is wrong, starting with the name
// ("music-volume takes a whole number from 0 to 100, not '140'"), or an empty
// string when the choice was set. An unknown name is reported as such.
std::string set_choice(ChoiceChanges& changes, std::string_view name, std::string_view value);

// Whether a choice of this name exists, and whether it is a switch (which a
// command-line option may give without a value, meaning yes).
bool is_choice_name(std::string_view name);
bool is_switch_choice(std::string_view name);

// `choices` with every change that is set applied on top.
PlayerChoices apply_changes(PlayerChoices choices, const ChoiceChanges& changes);

// The player's volumes as the sound slots take them: 0 for both when muted.
int music_percent(const PlayerChoices& choices);
int effects_percent(const PlayerChoices& choices);

// A text from outside (a settings line, an argument) made safe to print inside
// quotes: bytes outside printable ASCII as \xHH, and cut after 40 characters.
std::string printable(std::string_view text);
