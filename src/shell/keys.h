// keys.h -- every keyboard handler but the arrow keys, one per screen
#pragma once

// GLUT keyboard handlers: key character and mouse position (unused). A key a
// screen does not list does nothing at all.
void on_to_menu_key(unsigned char key, int x, int y);       // slideshow and credits
void on_main_menu_key(unsigned char key, int x, int y);
void on_instructions_key(unsigned char key, int x, int y);
void on_level_card_key(unsigned char key, int x, int y);
void on_play_key(unsigned char key, int x, int y);
void on_pause_key(unsigned char key, int x, int y);         // play paused (shell/pause)
void on_level_lost_key(unsigned char key, int x, int y);
void on_game_over_key(unsigned char key, int x, int y);
void on_victory_key(unsigned char key, int x, int y);
