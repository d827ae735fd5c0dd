// settings_file.h -- the player's settings file: read at start-up, never written
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/player_choices.h"

// Longest line and largest file read; anything longer is not a settings file
// a person wrote.
constexpr size_t SETTINGS_MAX_LINE = 200;
constexpr size_t SETTINGS_MAX_BYTES = 64 * 1024;

// The choices a settings file makes, and one warning for each line that
// could not be used: "eggwalk: FILE:LINE: what is wrong; the line is ignored".
struct SettingsRead {
    ChoiceChanges changes;
    std::vector<std::string> warnings;
};

// Reads "name = value" lines (the names of the long options: window,
// fullscreen, music-volume, effects-volume, mute), later lines winning. Blank
// lines and everything from a '#' on are ignored. A line that is not of that
// form, names no setting, has a bad value or is longer than SETTINGS_MAX_LINE
// is warned about and ignored. Binary data (a NUL or another control byte)
// gets one warning and ends the reading there.
SettingsRead parse_settings(std::string_view text, const std::string& file_name);

// $XDG_CONFIG_HOME/eggwalk/settings, or $HOME/.config/eggwalk/settings when
// XDG_CONFIG_HOME is unset, empty or not an absolute path (as the XDG base
// directory rules ask); empty when neither gives a folder.
std::string settings_file_path(const char* xdg_config_home, const char* home);

// The file's text, at most SETTINGS_MAX_BYTES of it (`cut` tells whether there
// was more); nothing when it is missing or cannot be read, which is no error.
std::optional<std::string> read_settings_file(const std::string& path, bool& cut);
