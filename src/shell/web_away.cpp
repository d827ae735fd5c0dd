// web_away.cpp -- noticing that the player is away in the browser: the page says so
//
// The page (web/page.js) calls eggwalk_player_away when it is hidden
// (visibilitychange) or loses the focus (blur), so there is nothing to watch
// between frames.
#include <emscripten.h>

#include "shell/away.h"
#include "shell/pause.h"

void watch_for_player_away() {}

void check_player_away() {}

extern "C" EMSCRIPTEN_KEEPALIVE void eggwalk_player_away()
{
    player_away();
}
