// pause.h -- the pause: play stands still, dimmed under a banner, until the player presses P
#pragma once

#include <SDL.h>

// The banner over the paused picture, drawn by the art tool like every picture.
constexpr const char* PAUSE_BANNER = "./menus/paused.mnu";
// The share of each colour the paused play picture keeps.
constexpr float PAUSE_DIMMING = 0.5f;
// The banner is centred across the picture with its top edge here (window
// pixels from the bottom), above the player, who stays in view.
constexpr int PAUSE_BANNER_TOP = 540;

// Whether play is paused, and the banner; lives for the whole run.
struct PauseState {
    bool paused = false;
    SDL_Surface* banner = nullptr;  // loaded at the first pause, kept from then on
};

extern PauseState pause_state;

// P in play. The countdown holds, every sound channel pauses where it is, the
// pause keys replace play's, arrow keys do nothing, and the screen shows play
// as it was, dimmed, under the banner; nothing moves on. Acts only in play.
void pause_play();

// P on the pause: the countdown goes on from where it stood, the sound from
// where it stopped, and play's handlers are back. Does nothing unless paused.
void resume_play();

bool play_paused();

// The platform edge's word that the player is away: the window or page was
// hidden or lost the keyboard. Pauses play; anywhere else it changes nothing.
// Coming back never resumes by itself: the pause waits for P, so the player is
// ready before the clock runs again.
void player_away();

// Display and idle handler while paused.
void pause_frame();
