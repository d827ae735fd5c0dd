// fatal.h -- the one path for errors that end the game
#pragma once

#include <string>

// Prints "eggwalk: <message>" on standard error, restores the display mode the
// game found, and ends the process with status 1.
[[noreturn]] void fatal_exit(const std::string& message);
