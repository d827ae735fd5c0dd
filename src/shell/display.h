// display.h -- the full-screen game mode, its window fallback, and putting the desktop back
#pragma once

// Enters "800x600:16@75" game mode; when the display cannot give it, opens an
// ordinary 800 x 600 window titled "Eggwalk" instead. Either way the cursor is
// hidden and GLUT handlers can be registered afterwards. Called by game_main.
void open_game_screen();

// True once the game-mode screen (not the fallback window) is up.
bool in_game_mode();

// Leaves game mode if the game is in it, restoring the desktop's mode. Safe to
// call any number of times, from any exit path.
void restore_display();

// Makes Ctrl+C, SIGTERM and any exit() restore the display mode first.
void install_display_restorers();
