// start_options.h -- the player's choices at start-up: the settings file, then the command line
#pragma once

#include <string>
#include <vector>

#include "shell/player_choices.h"

struct StartOptions {
    PlayerChoices choices;
    std::vector<std::string> glut_arguments;  // the program name and GLUT's own options, for glutInit
    bool sets_geometry = false;               // GLUT's -geometry sizes the window
};

// Called first thing, before anything opens a window. Reads the settings file
// (a warning on standard error for each line it cannot use), then the command
// line, which wins. --help and --version are answered and end the game with
// status 0; a bad command line gets its error and a hint on standard error
// and status 2; no display to open gets a hint and status 1.
StartOptions read_start_options(int argc, char** argv);
