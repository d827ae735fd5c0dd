// intro.cpp -- the opening slideshow: nine title slides fading in and out, a step every 250 ms
#include "shell/intro.h"

#include <GL/gl.h>

#include <string>

#include "media/image.h"
#include "media/pixel_block.h"
#include "core/clock.h"
#include "shell/glut_bridge.h"
#include "shell/screens.h"

IntroState intro_state;

namespace {

constexpr const char* BLANK_SLIDE = "./movies/blank.itr";

constexpr const char* SLIDE_STEMS[INTRO_SLIDE_COUNT] = {
    "xqdpres", "zodovez", "title", "starring", "qo", "pelgor", "fip", "truvo", "kax",
};

// Shared by start_intro, intro_frame and intro_step; the image it holds is owned here.
void replace_intro_image(const char* path)
{
    free_image(intro_state.intro_image);
    intro_state.intro_image = load_image(path);
}

}  // namespace

void start_intro()
{
    replace_intro_image(BLANK_SLIDE);
    intro_state.intro_slide = 1;
    intro_state.intro_fade_step = 1;
    intro_state.intro_fading_out = false;
    intro_state.intro_next_step_time = game_clock_ms() + INTRO_STEP_MS;
}

void intro_frame()
{
    glClear(GL_COLOR_BUFFER_BIT);
    glRasterPos2i(INTRO_IMAGE_X, INTRO_IMAGE_Y);
    draw_pixel_block(intro_state.intro_image);
    swap_frame();
    // Strictly later than the target: a step comes with the first frame drawn after the 250 ms
    // have passed.
    if (game_clock_ms() > intro_state.intro_next_step_time)
        intro_step();
}

// From a blank (step 0), one slide takes eleven steps: images 1 to 5, one step holding 5 while
// turning to fade out, 4 down to 1, then the next slide's blank. Slide 1 begins at step 1, so the
// first step loads its image 2.
void intro_step()
{
    IntroState& s = intro_state;
    // Counted from this step, not from the last target: late frames delay
    // every later step and nothing is caught up.
    s.intro_next_step_time = game_clock_ms() + INTRO_STEP_MS;
    // Slide 10 means slide 9 has faded out to the blank; the step after that opens the menu.
    if (s.intro_slide > INTRO_SLIDE_COUNT) {
        show_screen(SCREEN_MAIN_MENU);
        return;
    }
    if (s.intro_fading_out) {
        if (s.intro_fade_step == 1) {
            s.intro_slide++;
            s.intro_fading_out = false;
            s.intro_fade_step = 0;
            replace_intro_image(BLANK_SLIDE);
        } else {
            s.intro_fade_step--;
            load_slide(s.intro_slide, s.intro_fade_step);
        }
    } else if (s.intro_fade_step == INTRO_FADE_STEPS) {
        s.intro_fading_out = true;
    } else {
        s.intro_fade_step++;
        load_slide(s.intro_slide, s.intro_fade_step);
    }
}

void load_slide(int slide, int step)
{
    if (slide < 1 || slide > INTRO_SLIDE_COUNT || step < 1 || step > INTRO_FADE_STEPS)
        return;
    // Slide 3, step 2 gives "./movies/title2.itr".
    std::string path = std::string("./movies/") + SLIDE_STEMS[slide - 1] + std::to_string(step) + ".itr";
    replace_intro_image(path.c_str());
}
