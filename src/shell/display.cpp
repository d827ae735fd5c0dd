// display.cpp -- the full-screen game mode, its window fallback, and putting the desktop back
#include "shell/display.h"

#include <GL/freeglut.h>
#ifndef __EMSCRIPTEN__
#include <GL/glx.h>
#endif

#include <algorithm>
#include <cstdlib>

#include "core/stop_signal.h"
#include "media/screen_size.h"
#include "shell/away.h"
#include "shell/glut_bridge.h"
#include "shell/synced_swaps.h"

namespace {

constexpr const char* GAME_MODE = "800x600:16@75";
constexpr int BETWEEN_FRAMES_POLL_MS = 50;

// The screen the game runs on; lives for the whole run.
struct DisplayState {
    bool game_mode = false;
};

DisplayState display_state;

// The fallback window's reshape handler: textured drawing goes through the
// viewport and pixel blocks through the pixel zoom, so both line up exactly as
// they would on an 800 x 600 screen.
void fit_picture_to_window(int width, int height)
{
    PictureFit fit = fit_picture(width, height);
    glViewport(fit.x, fit.y, fit.width, fit.height);
    glPixelZoom(fit.zoom, fit.zoom);
}

// Game mode's reshape handler. Where the display switches modes by panning
// (the desktop keeps its size and the screen shows its top-left corner), the
// game-mode window can be larger than the 800 x 600 mode; the picture is then
// kept unscaled in the part of the window the screen shows.
void keep_picture_on_screen(int, int height)
{
    glViewport(0, height - SCREEN_HEIGHT, SCREEN_WIDTH, SCREEN_HEIGHT);
    glPixelZoom(1, 1);
}

// Between frames the main loop looks every BETWEEN_FRAMES_POLL_MS for a stop
// signal and for the player having gone away from the window.
void check_between_frames(int)
{
    stop_if_signalled();
    check_player_away();
    glutTimerFunc(BETWEEN_FRAMES_POLL_MS, check_between_frames, 0);
}

}  // namespace

void start_glut(int& argc, char** argv, bool keep_glut_size)
{
    glutInit(&argc, argv);
    if (!keep_glut_size)
        glutInitWindowSize(SCREEN_WIDTH, SCREEN_HEIGHT);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
}

void open_game_screen(ScreenChoice choice, bool keep_glut_size)
{
    glutGameModeString(GAME_MODE);
    if (choice == ScreenChoice::FULL_SCREEN && glutEnterGameMode() != 0 && glutGameModeGet(GLUT_GAME_MODE_ACTIVE)) {
        display_state.game_mode = true;
        glutReshapeFunc(keep_picture_on_screen);
    } else {
        if (choice == ScreenChoice::FULL_SCREEN || !keep_glut_size)
            glutInitWindowSize(SCREEN_WIDTH, SCREEN_HEIGHT);
        glutCreateWindow("Eggwalk");
        glutReshapeFunc(fit_picture_to_window);
        if (choice == ScreenChoice::FULL_SCREEN)
            glutFullScreen();
    }
    pace_game_screen(display_state.game_mode);
    mark_glut_window_ready();
    watch_for_player_away();
    glutSetCursor(GLUT_CURSOR_NONE);
}

void set_up_2d_drawing()
{
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 0, 0);
    glMatrixMode(GL_PROJECTION);
    gluOrtho2D(0, SCREEN_WIDTH, 0, SCREEN_HEIGHT);
    glEnable(GL_TEXTURE_2D);
}

PictureFit fit_picture(int window_width, int window_height)
{
    float zoom = std::min((float)window_width / SCREEN_WIDTH, (float)window_height / SCREEN_HEIGHT);
    int width = (int)(SCREEN_WIDTH * zoom + 0.5f);
    int height = (int)(SCREEN_HEIGHT * zoom + 0.5f);
    return {(window_width - width) / 2, (window_height - height) / 2, width, height, zoom};
}

bool display_named()
{
#ifdef __EMSCRIPTEN__
    return true;
#else
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && display[0] != '\0';
#endif
}

bool in_game_mode()
{
    return display_state.game_mode;
}

void restore_display()
{
    if (display_state.game_mode) {
        display_state.game_mode = false;
        glutLeaveGameMode();
        // The mode switch back is only queued in the X connection; the process
        // may end the very next moment (a re-raised signal, exit), and a queued
        // request dies with it. Wait until the server has carried it out.
#ifndef __EMSCRIPTEN__
        Display* x_display = glXGetCurrentDisplay();
        if (x_display != nullptr)
            XSync(x_display, False);
#endif
    }
}

void install_display_restorers()
{
    std::atexit(restore_display);
    catch_stop_signals(restore_display);
    glutTimerFunc(BETWEEN_FRAMES_POLL_MS, check_between_frames, 0);
}
