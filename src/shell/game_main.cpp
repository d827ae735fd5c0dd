// game_main.cpp -- the game's own entry: start-up, then the GLUT main loop for good
#include "shell/game_main.h"

#include <GL/freeglut.h>
#include <SDL.h>

#include <vector>

#include "media/sound.h"
#include "play/cell_sprites.h"
#include "play/player.h"
#include "shell/display.h"
#include "shell/intro.h"
#include "shell/pad.h"
#include "shell/screens.h"
#include "shell/start_options.h"

namespace {

void set_up_2d_drawing()
{
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 0, 0);
    glMatrixMode(GL_PROJECTION);
    gluOrtho2D(0, 800, 0, 600);
    glEnable(GL_TEXTURE_2D);
}

}  // namespace

int game_main(int argc, char** argv)
{
    // The game's own options are read before GLUT sees the command line, so a
    // bad one is reported before any window opens; GLUT gets its own options.
    // (Kept for the whole run: GLUT may hold on to its arguments.)
    static StartOptions start = read_start_options(argc, argv);
    static std::vector<char*> glut_argv;
    for (std::string& argument : start.glut_arguments)
        glut_argv.push_back(argument.data());
    int glut_argc = (int)glut_argv.size();
    glut_argv.push_back(nullptr);
    sound_volumes = {music_percent(start.choices), effects_percent(start.choices)};

    glutInit(&glut_argc, glut_argv.data());
    // Before the mode switch, so that no way of ending leaves the desktop at 800 x 600.
    install_display_restorers();
    if (!start.sets_geometry)
        glutInitWindowSize(800, 600);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    SDL_Init(SDL_INIT_AUDIO);
    open_pads();
    open_game_screen(start.choices.window ? ScreenChoice::WINDOW : ScreenChoice::FULL_SCREEN, start.sets_geometry);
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
