// web_touch_pad.cpp -- the page's on-screen touch pad, handed to the game
#include <emscripten.h>

#include "shell/pad.h"

// Called by the page (web/page.js); the arguments are described in shell/pad.h.
extern "C" EMSCRIPTEN_KEEPALIVE void eggwalk_set_touch_pad(int buttons, int stick_x, int stick_y)
{
    set_touch_pad({(unsigned)buttons, stick_x, stick_y});
}
