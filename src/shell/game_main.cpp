// game_main.cpp -- the game's own entry: start-up, then the GLUT main loop for good
#include "shell/game_main.h"

#include <GL/freeglut.h>
#include <SDL.h>

#include "play/cell_sprites.h"
#include "play/player.h"
#include "shell/display.h"
#include "shell/intro.h"
#include "shell/screens.h"

int game_main(int argc, char** argv)
{
    start_glut(argc, argv);
    // Before the mode switch, so that no way of ending leaves the desktop at 800 x 600.
    install_display_restorers();
    SDL_Init(SDL_INIT_AUDIO);
    open_game_screen();
    set_up_2d_drawing();

    load_player_sprites();
    load_egg_sprites();
    load_prowler_sprites();
    load_powerup_sprites();
    start_intro();
    player_speed = DEFAULT_PLAYER_SPEED;
    show_screen(SCREEN_INTRO);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glutMainLoop();
    return 0;
}
