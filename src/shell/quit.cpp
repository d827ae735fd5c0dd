// quit.cpp -- the main menu's quit key: the one orderly end of a run
#include "shell/quit.h"

#include <SDL_mixer.h>

#include <cstdlib>

#include "shell/display.h"

void quit_game()
{
    restore_display();
    Mix_CloseAudio();
    std::exit(0);
}
