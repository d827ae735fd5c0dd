// screens.h -- the screen ids, switching screens, the picture screens and entering play
#pragma once

#include <SDL.h>

enum Screen : int {
    SCREEN_MAIN_MENU = 0,
    SCREEN_VICTORY = 1,
    SCREEN_LEVEL_LOST = 2,
    SCREEN_INSTRUCTIONS = 3,
    SCREEN_INTRO = 4,
    SCREEN_LEVEL_CARD = 5,
    SCREEN_GAME_OVER = 6,
    SCREEN_CREDITS = 7,
};

// What the picture screens show; lives for the whole run.
struct ScreenState {
    SDL_Surface* menu_image = nullptr;  // the picture menu_frame draws
    bool menu_music_started = false;    // the menu track starts once per run
};

extern ScreenState screen_state;

// The only switch to a picture screen or the slideshow: loads the screen's
// picture and registers its keyboard, display and idle handlers. Takes effect
// from the next handler GLUT calls.
void show_screen(Screen id);

// The title card of level 1..20 becomes the picture; other numbers change nothing.
void load_level_card(int level);

// Display and idle handler of the picture screens.
void menu_frame();

// The only way into play: starts the countdown and registers the play keys,
// the arrow keys (for good) and the play frame.
void enter_play();

// Play's handlers again, the countdown left as it stands: back from the pause.
void register_play_handlers();
