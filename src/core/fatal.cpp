// fatal.cpp -- the one path for errors that end the game
#include "core/fatal.h"

#include <cstdio>
#include <cstdlib>

void fatal_exit(const std::string& message)
{
    std::fprintf(stderr, "eggwalk: %s\n", message.c_str());
    std::exit(1);
}
