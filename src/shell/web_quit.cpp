// web_quit.cpp -- the main menu's quit key in the browser
//
// A page cannot end its own process: exit() would throw out of the key handler
// and leave the timers running. The quit key instead closes audio, stops every
// handler and hands the page its "thanks for playing" state.
#include "shell/quit.h"

#include <GL/gl.h>
#include <SDL_mixer.h>
#include <emscripten.h>

#include "shell/glut_bridge.h"

// Defined by the page (web/page.js).
EM_JS(void, show_farewell, (), {
    if (Module["onQuit"])
        Module["onQuit"]();
});

void quit_game()
{
    Mix_CloseAudio();
    set_keyboard_handler(nullptr);
    set_special_key_handler(nullptr);
    set_idle_handler(nullptr);
    set_display_handler(nullptr);
    glClear(GL_COLOR_BUFFER_BIT);
    show_farewell();
}
