// The opening slideshow: which image each step shows, and when steps come.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asset_tree.h"
#include "game_reset.h"
#include "core/clock.h"
#include "shell/glut_bridge.h"
#include "shell/intro.h"
#include "shell/keys.h"
#include "shell/screens.h"

namespace {

const char* const STEMS[] = {"xqdpres", "zodovez", "title", "starring", "qo", "pelgor", "fip", "truvo", "kax"};

// Builds a slide path from a 1-based index into STEMS and a frame number; for example, slide(3, 4)
// gives "movies/title4.itr".
std::string slide(int s, int n) { return std::string("movies/") + STEMS[s - 1] + std::to_string(n) + ".itr"; }

// The images a player sees, one per step, from start_intro to the last blank.
std::vector<std::string> expected_images()
{
    // There are 99 images in all: a blank, the first stem's nine frames (its fade-in has no frame
    // 1), a blank, then eight stems of ten frames each followed by a blank (8 × 11 = 88).
    std::vector<std::string> images = {"movies/blank.itr"};
    for (int n : {2, 3, 4, 5, 5, 4, 3, 2, 1})
        images.push_back(slide(1, n));
    images.push_back("movies/blank.itr");
    for (int s = 2; s <= 9; s++) {
        for (int n : {1, 2, 3, 4, 5, 5, 4, 3, 2, 1})
            images.push_back(slide(s, n));
        images.push_back("movies/blank.itr");
    }
    return images;
}

// Which file the image on screen came from, by its colour.
std::string image_on_screen()
{
    // This works only because the test asset tree gives each file its own colour. The first pixel
    // is compared with picture_colour of every candidate. "(none)" means no image is loaded, and
    // "(unknown)" means no candidate matched.
    const SDL_Surface* image = intro_state.intro_image;
    if (image == nullptr)
        return "(none)";
    const Uint8* p = (const Uint8*)image->pixels;
    Rgb seen{p[0], p[1], p[2]};
    std::vector<std::string> candidates = expected_images();
    for (const std::string& path : candidates) {
        if (picture_colour(path) == seen)
            return path;
    }
    return "(unknown)";
}

class Slideshow : public testing::Test {
protected:
    // The order matters: the test assets and a reset state come before start_intro, and the intro
    // screen is shown last. TearDown closes the audio so the next test starts with no device open.
    void SetUp() override
    {
        enter_test_asset_tree();
        reset_game_state();
        start_intro();
        show_screen(SCREEN_INTRO);
    }
    void TearDown() override { close_audio_completely(); }
};

TEST_F(Slideshow, ShowsEveryImageInOrderThenTheMainMenuAtStep99WithStepsMoreThan250msApart)
{
    // The blank shown before any step counts as the first image. The 99th step hands over to the
    // main menu and adds no image, so 98 steps plus this one make 99.
    std::vector<std::string> shown = {image_on_screen()};
    std::vector<int> step_times;
    int clock = 0;
    // Frames every millisecond: as fast as frames can come.
    while (handler_slots.display == intro_frame && clock < 40000) {
        set_test_clock(++clock);
        SDL_Surface* before = intro_state.intro_image;
        int due = intro_state.intro_next_step_time;
        intro_frame();
        // A step is recognised by its due time moving. A frame that swaps the image without moving
        // the due time fails the test.
        if (intro_state.intro_next_step_time != due) {
            step_times.push_back(clock);
            if (handler_slots.display == intro_frame)
                shown.push_back(image_on_screen());
        } else {
            ASSERT_EQ(intro_state.intro_image, before) << "an image changed without a step";
        }
    }
    EXPECT_EQ(shown, expected_images());
    ASSERT_EQ(step_times.size(), 99u);
    EXPECT_EQ(handler_slots.keyboard, on_main_menu_key);
    // Steps happen only after the due time has passed, never exactly at it, so with frames every
    // millisecond the first step falls at 251 rather than 250.
    EXPECT_EQ(step_times[0], 251);
    for (size_t i = 1; i < step_times.size(); i++)
        ASSERT_GT(step_times[i] - step_times[i - 1], 250) << "step " << i + 1;
}

TEST_F(Slideshow, LateFramesDelayEveryLaterStep)
{
    // A frame this late still takes the step, and the next one is set 250 ms after that frame
    // (1000 + 250 = 1250), not after the original due time. This is how lateness carries into
    // every later step.
    set_test_clock(1000);
    intro_frame();
    EXPECT_EQ(intro_state.intro_next_step_time, 1250);
    set_test_clock(1250);
    intro_frame();
    EXPECT_EQ(intro_state.intro_fade_step, 2) << "no step at exactly the due time";
}

TEST_F(Slideshow, SpaceEndsItAtOnceAndNoFurtherImageIsRead)
{
    // Two seconds of frames put the slideshow partway through, so an image is already loaded when
    // space is pressed.
    for (int clock = 1; clock <= 2000; clock++) {
        set_test_clock(clock);
        intro_frame();
    }
    SDL_Surface* on_screen = intro_state.intro_image;
    on_to_menu_key('x', 0, 0);
    on_to_menu_key(27, 0, 0);
    EXPECT_EQ(handler_slots.display, intro_frame) << "only space acts during the slideshow";
    on_to_menu_key(' ', 0, 0);
    EXPECT_EQ(handler_slots.keyboard, on_main_menu_key);
    EXPECT_EQ(handler_slots.display, menu_frame);
    EXPECT_EQ(intro_state.intro_image, on_screen);
}

}  // namespace
