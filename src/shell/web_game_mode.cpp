// web_game_mode.cpp -- GLUT's game mode in the browser: never available
//
// A page cannot change the display's mode, so entering game mode always fails
// and the game opens its window instead, which the page scales to fit.
#include <GL/freeglut.h>

extern "C" {

void glutGameModeString(const char*) {}

int glutEnterGameMode()
{
    return 0;
}

void glutLeaveGameMode() {}

int glutGameModeGet(GLenum)
{
    return 0;
}

}  // extern "C"
