// fatal.cpp -- the one path for errors that end the game
#include "shell/fatal.h"

#include <cstdio>
#include <cstdlib>

#include "shell/display.h"

void fatal_exit(const std::string& message)
{
    std::fprintf(stderr, "eggwalk: %s\n", message.c_str());
    restore_display();
    std::exit(1);
}
