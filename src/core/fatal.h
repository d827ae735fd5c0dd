// fatal.h -- the one path for errors that end the game
#pragma once

#include <string>

// Prints "eggwalk: <message>" on standard error and ends the process with
// status 1; the exit handlers (the display's among them) put the desktop's
// mode back on the way out.
[[noreturn]] void fatal_exit(const std::string& message);
