// game_main.h -- the game's own entry: start-up, then the GLUT main loop for good
#pragma once

// Called once by main with the command line (GLUT may take its own options).
// Does not return in practice; its value, were it reached, is 0.
int game_main(int argc, char** argv);
