// intro.h -- the opening slideshow: nine title slides fading in and out, a step every 250 ms
#pragma once

#include <SDL.h>

constexpr int INTRO_STEP_MS = 250;
constexpr int INTRO_SLIDE_COUNT = 9;
constexpr int INTRO_FADE_STEPS = 5;
constexpr int INTRO_IMAGE_X = 150;
constexpr int INTRO_IMAGE_Y = 250;

// The slideshow's progress; set by start_intro, never reset (it runs once a run).
struct IntroState {
    SDL_Surface* intro_image = nullptr;  // the image on screen
    int intro_slide = 1;                 // 1..9; 10 once the last slide has faded out
    int intro_fade_step = 1;             // 1..5; 0 right after a blank
    bool intro_fading_out = false;
    int intro_next_step_time = 0;        // clock ms; the next step comes after it
};

extern IntroState intro_state;

// Start-up: the blank image on screen and the first step due in 250 ms.
void start_intro();
// Display and idle handler of the slideshow.
void intro_frame();
// One step of the slideshow: the next image, or the main menu after the last.
void intro_step();
// Puts image `step` (1..5) of slide `slide` (1..9) on screen; other pairs change nothing.
void load_slide(int slide, int step);
