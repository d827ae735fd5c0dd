// The full-screen window fallback under Xvfb (which cannot switch modes): held to
// one picture per 1/75 s, the animations stepping per drawn picture as ever.
#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include <chrono>
#include <string>
#include <vector>

#include "game_reset.h"
#include "game_screen.h"
#include "level/progression.h"
#include "play/cell_sprites.h"
#include "play/play_frame.h"
#include "play/random.h"
#include "core/clock.h"
#include "shell/display.h"
#include "shell/frame_pace.h"
#include "shell/glut_bridge.h"
#include "shell/screens.h"

namespace {

using Clock = std::chrono::steady_clock;

// Each picture the main loop draws, as a test watching from outside sees it.
struct FrameLog {
    FrameHandler draw = nullptr;
    int frames_to_draw = 0;                   // 0: until the time runs out
    Clock::duration run_for = std::chrono::seconds(10);
    Clock::time_point start;
    std::vector<int> drawn_ms;                // the game clock after each picture
};

FrameLog frame_log;

void logged_frame()
{
    frame_log.draw();
    frame_log.drawn_ms.push_back(game_clock_ms());
    bool all_drawn = frame_log.frames_to_draw > 0 && (int)frame_log.drawn_ms.size() >= frame_log.frames_to_draw;
    if (all_drawn || Clock::now() - frame_log.start >= frame_log.run_for)
        glutLeaveMainLoop();
}

// Runs GLUT's real main loop with draw as display and idle handler.
void run_main_loop(FrameHandler draw, int frames_to_draw, Clock::duration run_for)
{
    frame_log = FrameLog{draw, frames_to_draw, run_for, Clock::now(), {}};
    set_display_handler(logged_frame);
    set_idle_handler(logged_frame);
    glutMainLoop();
}

void still_picture()
{
    glClear(GL_COLOR_BUFFER_BIT);
    swap_frame();
}

// The 1/75 s slot of the game clock a reading falls in.
long slot_of(int ms)
{
    return (long)ms * WINDOW_FRAMES_PER_SECOND / 1000;
}

// The pacer waits after every swap for the start of the next 1/75 s of the
// game clock, so however quickly the pictures are drawn, and however late a
// busy machine wakes the game, no two of them finish in the same slot. An
// unpaced window draws many to a slot.
TEST(PacedWindow, InstallsItsPacerAndNeverDrawsTwoFramesInOneSeventyFifthOfASecond)
{
    open_game_screen_for("eggwalk-paced-window-test");
    ASSERT_FALSE(in_game_mode()) << "Xvfb cannot switch modes; the window fallback was expected";
    EXPECT_EQ(frame_pacer(), wait_for_next_frame) << "the window does not wait for its next frame time";
    use_real_clock();
    run_main_loop(still_picture, 0, std::chrono::milliseconds(2500));

    const std::vector<int>& drawn = frame_log.drawn_ms;
    ASSERT_GE(drawn.size(), 2u);
    int shared = 0;
    std::string first;
    for (size_t k = 1; k < drawn.size(); k++) {
        if (slot_of(drawn[k]) > slot_of(drawn[k - 1]))
            continue;
        if (shared++ == 0)
            first = "frames " + std::to_string(k - 1) + " and " + std::to_string(k) + " at " +
                    std::to_string(drawn[k - 1]) + " and " + std::to_string(drawn[k]) + " ms";
    }
    EXPECT_EQ(shared, 0) << shared << " of " << drawn.size() << " frames shared a 1/75 s slot with the one before, "
                         << "the first " << first;
}

// The animation records and the random generator after some play frames.
struct AnimationRecords {
    SpriteAnim egg, prowler, speed, time;
    int next_random;
};

AnimationRecords records_now()
{
    return {cell_sprites.egg_anim, cell_sprites.prowler_anim, cell_sprites.speed_anim, cell_sprites.time_anim,
            game_rand()};
}

void expect_same(const SpriteAnim& paced, const SpriteAnim& unpaced, const char* kind)
{
    EXPECT_EQ(paced.pause, unpaced.pause) << kind;
    EXPECT_EQ(paced.frame, unpaced.frame) << kind;
    EXPECT_EQ(paced.counter, unpaced.counter) << kind;
}

TEST(PacedWindow, AnimationsStepPerDrawnFrameExactlyAsUnpaced)
{
    constexpr int FRAMES = 90;
    enter_test_asset_tree();

    // Unpaced: play frames called one after another, no window.
    reset_game_state();
    new_game();
    enter_play();
    for (int i = 0; i < FRAMES; i++)
        play_frame();
    AnimationRecords unpaced = records_now();
    ASSERT_EQ(handler_slots.idle, play_frame) << "the level should still be in play";

    // Paced: the same frames drawn by GLUT's main loop in the fallback window.
    reset_game_state();
    open_game_screen_for("eggwalk-paced-window-test");
    ASSERT_FALSE(in_game_mode());
    new_game();
    enter_play();
    use_real_clock();
    run_main_loop(play_frame, FRAMES, std::chrono::seconds(40));
    ASSERT_EQ((int)frame_log.drawn_ms.size(), FRAMES) << "the main loop drew too few frames in 40 s";
    AnimationRecords paced = records_now();

    expect_same(paced.egg, unpaced.egg, "egg");
    expect_same(paced.prowler, unpaced.prowler, "prowler");
    expect_same(paced.speed, unpaced.speed, "speed charm");
    expect_same(paced.time, unpaced.time, "time charm");
    EXPECT_EQ(paced.next_random, unpaced.next_random) << "a different number of egg pause rolls";
    close_audio_completely();
}

}  // namespace
