// quit.h -- the main menu's quit key: the one orderly end of a run
#pragma once

// Gives the desktop its own mode back, closes audio and ends the process with
// status 0. In the browser the page takes over instead: the game stops drawing
// and the page offers to play again.
void quit_game();
