// pause.cpp -- the pause: play stands still, dimmed under a banner, until the player presses P
#include "shell/pause.h"

#include <GL/gl.h>

#include "level/countdown.h"
#include "media/image.h"
#include "media/pixel_block.h"
#include "media/screen_size.h"
#include "media/sound.h"
#include "play/play_frame.h"
#include "shell/glut_bridge.h"
#include "shell/keys.h"
#include "shell/screens.h"

PauseState pause_state;

namespace {

// Arrow keys while paused: the player stays where they stood.
void ignore_arrow_key(int, int, int) {}

// Play is the screen whose keyboard handler is play's.
bool in_play()
{
    return handler_slots.keyboard == on_play_key;
}

// Black laid over the whole picture at the opacity that leaves PAUSE_DIMMING.
void dim_picture()
{
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0, 0, 0, 1 - PAUSE_DIMMING);
    glBegin(GL_QUADS);
    glVertex2i(0, 0);
    glVertex2i(SCREEN_WIDTH, 0);
    glVertex2i(SCREEN_WIDTH, SCREEN_HEIGHT);
    glVertex2i(0, SCREEN_HEIGHT);
    glEnd();
    glDisable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
}

void draw_banner()
{
    const SDL_Surface* banner = pause_state.banner;
    if (banner == nullptr)
        return;
    glRasterPos2i((SCREEN_WIDTH - banner->w) / 2, PAUSE_BANNER_TOP - banner->h);
    draw_pixel_block(banner);
    glRasterPos2i(0, 0);
}

}  // namespace

void pause_play()
{
    if (pause_state.paused || !in_play())
        return;
    pause_state.paused = true;
    hold_countdown();
    pause_sound();
    if (pause_state.banner == nullptr)
        pause_state.banner = load_image(PAUSE_BANNER);
    set_keyboard_handler(on_pause_key);
    set_special_key_handler(ignore_arrow_key);
    set_display_handler(pause_frame);
    set_idle_handler(pause_frame);
}

void resume_play()
{
    if (!pause_state.paused)
        return;
    pause_state.paused = false;
    release_countdown();
    resume_sound();
    register_play_handlers();
}

bool play_paused()
{
    return pause_state.paused;
}

void player_away()
{
    pause_play();
}

void pause_frame()
{
    glClear(GL_COLOR_BUFFER_BIT);
    draw_play_picture_held();
    dim_picture();
    draw_banner();
    swap_frame();
}
