// command_line.h -- the game's own options, read before anything opens a window
#pragma once

#include <string>
#include <vector>

#include "shell/player_choices.h"

// What the command line asks for.
struct CommandLine {
    ChoiceChanges changes;                    // on top of the settings file's
    bool show_help = false;                   // --help
    bool show_version = false;                // --version
    std::vector<std::string> glut_arguments;  // the program name, then GLUT's own options in order
    bool names_display = false;               // GLUT's -display was given
    bool sets_geometry = false;               // GLUT's -geometry was given
    std::string error;                        // what is wrong with it; empty when nothing is
};

// Reads the options: --window, --fullscreen, --mute (each also as
// --name=yes|no), --music-volume N and --effects-volume N (also --name=N),
// --help and --version. GLUT's standard options (-display DISPLAY, -geometry
// WxHxX+Y, -iconic, -direct, -indirect, -gldebug, -sync) are kept, with their
// values, for glutInit. The first unknown option, missing value or bad value
// stops the reading with `error` set. argv[0] is the program's name.
CommandLine parse_command_line(int argc, const char* const* argv);

// The text --help prints: usage, options, settings file, keys and game controller.
extern const char* const HELP_TEXT;
// What a bad command line prints after its error line.
extern const char* const USAGE_HINT;
