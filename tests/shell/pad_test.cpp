// Game controllers: every button on every screen gives that screen's own key, a held
// direction walks like a held key, the stick has a dead zone and picks one axis, and
// nothing on the pad quits the game or skips a level.
#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include <string>
#include <vector>

#include "core/key_modifiers.h"
#include "game_reset.h"
#include "level/level_grid.h"
#include "level/progression.h"
#include "play/player.h"
#include "shell/glut_bridge.h"
#include "shell/keys.h"
#include "shell/pad.h"
#include "shell/pad_layout.h"
#include "shell/pad_mapping.h"
#include "shell/screens.h"

namespace {

// What each button gives on each screen; "" for nothing.
struct ScreenButtons {
    const char* screen;
    KeyHandler handler;
    const char* a;
    const char* b;
    const char* x;
    const char* y;
    const char* start;
};

const ScreenButtons SCREEN_BUTTONS[] = {
    {"slideshow and credits", on_to_menu_key, " ", "", "", "", " "},
    {"main menu", on_main_menu_key, "n", "", "", "i", "n"},
    {"instructions", on_instructions_key, "", "b", "", "", ""},
    {"level card", on_level_card_key, " ", "", "", "", ""},
    {"play", on_play_key, "", "", "m", "", "p"},
    {"pause", on_pause_key, "", "q", "", "", "p"},
    {"level lost", on_level_lost_key, "r", "q", "", "", ""},
    {"game over", on_game_over_key, " ", "", "", "", ""},
    {"victory", on_victory_key, " ", "", "", "", ""},
};

const PadButton FACE_BUTTONS[] = {PAD_A, PAD_B, PAD_X, PAD_Y, PAD_START};

std::string key_text(KeyHandler screen, PadButton button)
{
    std::optional<PadKey> key = key_for(screen, {button, false});
    return key ? std::string(1, (char)key->key) : "";
}

TEST(PadMapping, EachButtonGivesItsScreensOwnKey)
{
    for (const ScreenButtons& s : SCREEN_BUTTONS) {
        SCOPED_TRACE(s.screen);
        EXPECT_EQ(key_text(s.handler, PAD_A), s.a);
        EXPECT_EQ(key_text(s.handler, PAD_B), s.b);
        EXPECT_EQ(key_text(s.handler, PAD_X), s.x);
        EXPECT_EQ(key_text(s.handler, PAD_Y), s.y);
        EXPECT_EQ(key_text(s.handler, PAD_START), s.start);
    }
    for (PadButton button : FACE_BUTTONS)
        EXPECT_FALSE(key_for(nullptr, {button, false})) << "no screen, no key";
}

TEST(PadMapping, StepsAreArrowKeysAndAShoulderMakesThemCarefulOnEveryScreen)
{
    const std::pair<PadButton, int> arrows[] = {
        {PAD_UP, GLUT_KEY_UP}, {PAD_DOWN, GLUT_KEY_DOWN}, {PAD_LEFT, GLUT_KEY_LEFT}, {PAD_RIGHT, GLUT_KEY_RIGHT}};
    for (const ScreenButtons& s : SCREEN_BUTTONS) {
        for (auto [button, arrow] : arrows) {
            for (bool careful : {false, true}) {
                std::optional<PadKey> key = key_for(s.handler, {button, careful});
                ASSERT_TRUE(key) << s.screen;
                EXPECT_TRUE(key->arrow);
                EXPECT_EQ(key->key, arrow);
                EXPECT_EQ(key->modifiers, careful ? GLUT_ACTIVE_SHIFT : 0);
            }
        }
    }
}

// One look at the pad: the state then, and what it should do.
struct Look {
    int at_ms;
    PadState pad;
    std::string expected;  // one letter per action: U D L R for steps (lower case: careful), A B X Y S
};

std::string letters(const std::vector<PadAction>& actions)
{
    std::string text;
    for (const PadAction& action : actions) {
        char letter = action.button == PAD_UP      ? 'U'
                      : action.button == PAD_DOWN  ? 'D'
                      : action.button == PAD_LEFT  ? 'L'
                      : action.button == PAD_RIGHT ? 'R'
                      : action.button == PAD_A     ? 'A'
                      : action.button == PAD_B     ? 'B'
                      : action.button == PAD_X     ? 'X'
                      : action.button == PAD_Y     ? 'Y'
                      : action.button == PAD_START ? 'S'
                                                   : '?';
        text += action.careful ? (char)(letter - 'A' + 'a') : letter;
    }
    return text;
}

void play_looks(const char* what, const std::vector<Look>& looks)
{
    PadMemory memory;
    for (const Look& look : looks)
        EXPECT_EQ(letters(look_at_pad(memory, look.pad, look.at_ms)), look.expected) << what << ", at " << look.at_ms;
}

constexpr PadState NOTHING{};
constexpr PadState RIGHT{PAD_RIGHT};
constexpr PadState UP{PAD_UP};

TEST(PadMapping, AHeldDirectionStepsAtOnceThenAfterTheDelayThenSteadily)
{
    static_assert(PAD_REPEAT_DELAY_MS == 250 && PAD_REPEAT_INTERVAL_MS == 40);
    play_looks("held right", {
        {1000, RIGHT, "R"},    // the first step at once
        {1010, RIGHT, ""},
        {1249, RIGHT, ""},     // not before the delay
        {1250, RIGHT, "R"},
        {1289, RIGHT, ""},
        {1290, RIGHT, "R"},    // then every 40 ms: 25 a second
        {1330, RIGHT, "R"},
        {1345, RIGHT, ""},
        {1450, RIGHT, "RRR"},  // steps owed (1370, 1410, 1450) come at the next look
        {1455, NOTHING, ""},   // let go: no more
        {1600, NOTHING, ""},
        {1601, RIGHT, "R"},    // a new press steps at once again
        {1620, NOTHING, ""},
        {1630, RIGHT, "R"},    // so does every tap
        {1640, UP, "U"},       // and a turn
        {1889, UP, ""},        // which waits the whole delay again
        {1890, UP, "U"},
    });
}

TEST(PadMapping, AGameHeldUpLongWalksOnWithoutALeap)
{
    play_looks("held right through a stall", {
        {0, RIGHT, "R"},
        {250, RIGHT, "R"},
        {2000, RIGHT, "RRRRR"},  // 43 steps owed, PAD_MAX_STEPS_PER_LOOK made
        {2039, RIGHT, ""},
        {2040, RIGHT, "R"},      // and the steady pace from there
    });
}

TEST(PadMapping, AShoulderMakesTheStepsCarefulWhileHeld)
{
    PadState careful_right{PAD_RIGHT | PAD_SHOULDER};
    play_looks("shoulder", {
        {0, careful_right, "r"},
        {250, careful_right, "r"},
        {290, RIGHT, "R"},           // let go of the shoulder: ordinary steps, same pace
        {330, careful_right, "r"},
        {340, PadState{PAD_SHOULDER}, ""},  // a shoulder alone does nothing
    });
}

TEST(PadMapping, ButtonsActOncePerPressInAFixedOrder)
{
    play_looks("buttons", {
        {0, PadState{PAD_A}, "A"},
        {10, PadState{PAD_A}, ""},      // held: no repeat
        {1000, PadState{PAD_A}, ""},
        {1010, NOTHING, ""},
        {1020, PadState{PAD_A}, "A"},   // pressed again
        {1030, PadState{PAD_START | PAD_Y | PAD_X | PAD_B | PAD_A}, "BXYS"},
        {1040, NOTHING, ""},
        {1050, PadState{PAD_START | PAD_B | PAD_RIGHT}, "BSR"},  // buttons first, then the step
    });
}

// Which way the pad walks after looks at these states in turn, 10 ms apart.
struct DirectionCase {
    const char* what;
    std::vector<PadState> looks;
    unsigned expected;
};

TEST(PadMapping, TheStickHasADeadZoneAndOneAxisWins)
{
    const DirectionCase cases[] = {
        {"at rest", {NOTHING, {0, 300, -200}}, 0},
        {"inside the dead zone", {NOTHING, {0, STICK_DEAD_ZONE, 0}}, 0},
        {"past the dead zone, not yet pushed", {NOTHING, {0, STICK_PUSH, 0}}, 0},
        {"pushed right", {NOTHING, {0, STICK_PUSH + 1, 0}}, PAD_RIGHT},
        {"pushed all the way left", {NOTHING, {0, -32768, 0}}, PAD_LEFT},
        {"pushed up", {NOTHING, {0, 0, -20000}}, PAD_UP},
        {"pushed down", {NOTHING, {0, 0, 20000}}, PAD_DOWN},
        {"walking keeps on down to the dead zone", {{0, 20000, 0}, {0, STICK_DEAD_ZONE + 1, 0}}, PAD_RIGHT},
        {"and stops inside it", {{0, 20000, 0}, {0, STICK_DEAD_ZONE, 0}}, 0},
        {"diagonal: across is stronger", {NOTHING, {0, -20000, 15000}}, PAD_LEFT},
        {"diagonal: up is stronger", {NOTHING, {0, 15000, -20000}}, PAD_UP},
        {"exactly diagonal from rest: across", {NOTHING, {0, 20000, 20000}}, PAD_RIGHT},
        {"walking right, up-down a little stronger", {{0, 20000, 0}, {0, 20000, 20000 + STICK_TURN_MARGIN}}, PAD_RIGHT},
        {"walking right, up-down clearly stronger", {{0, 20000, 0}, {0, 20000, 20001 + STICK_TURN_MARGIN}}, PAD_DOWN},
        {"walking down, across a little stronger", {{0, 0, 20000}, {0, 20000 + STICK_TURN_MARGIN, 20000}}, PAD_DOWN},
        {"the D-pad before the stick", {NOTHING, {PAD_UP, 30000, 0}}, PAD_UP},
        {"D-pad diagonal from rest: across", {NOTHING, {PAD_UP | PAD_RIGHT}}, PAD_RIGHT},
        {"D-pad diagonal: the direction pressed last", {UP, {PAD_UP | PAD_RIGHT}}, PAD_RIGHT},
        {"D-pad diagonal held on: the way already walked", {RIGHT, {PAD_RIGHT | PAD_DOWN}, {PAD_RIGHT | PAD_DOWN}},
         PAD_DOWN},
        {"a touch pad's opposite arrows: across", {NOTHING, {PAD_LEFT | PAD_RIGHT}}, PAD_LEFT},
    };
    for (const DirectionCase& c : cases) {
        PadMemory memory;
        int at = 0;
        for (const PadState& pad : c.looks)
            look_at_pad(memory, pad, at += 10);
        EXPECT_EQ(memory.walking, c.expected) << c.what;
    }
}

struct LayoutCase {
    const char* what;
    PadState (*read)(const RawPad&);
    RawPad raw;
    unsigned expected;
};

constexpr unsigned bit(int i)
{
    return 1u << i;
}

TEST(PadLayout, ButtonNumbersFollowThePlatformsLayout)
{
    const LayoutCase cases[] = {
        {"Linux, Xbox style: A B X Y", read_linux_pad, {11, bit(0) | bit(1) | bit(2) | bit(3)},
         PAD_A | PAD_B | PAD_X | PAD_Y},
        {"Linux, Xbox style: shoulders and Start", read_linux_pad, {11, bit(4) | bit(5) | bit(7)},
         PAD_SHOULDER | PAD_START},
        {"Linux, Xbox style: Back and the guide do nothing", read_linux_pad, {11, bit(6) | bit(8)}, 0},
        {"Linux, many buttons: Start is 9", read_linux_pad, {13, bit(9)}, PAD_START},
        {"Linux, many buttons: triggers are shoulders, 8 is Select", read_linux_pad, {13, bit(6) | bit(7) | bit(8)},
         PAD_SHOULDER},
        {"Linux, many buttons: top button is Y, left is X", read_linux_pad, {13, bit(2)}, PAD_Y},
        {"Linux: the D-pad is hat 0", read_linux_pad, {11, 0, 0, 0, 0x02 | 0x04}, PAD_RIGHT | PAD_DOWN},
        {"Linux: the other diagonal", read_linux_pad, {2, 0, 0, 0, 0x01 | 0x08}, PAD_UP | PAD_LEFT},
        {"browser: A B X Y", read_standard_pad, {17, bit(0) | bit(1) | bit(2) | bit(3)},
         PAD_A | PAD_B | PAD_X | PAD_Y},
        {"browser: Start 9, Back 8 nothing", read_standard_pad, {17, bit(9) | bit(8)}, PAD_START},
        {"browser: the D-pad is 12 to 15", read_standard_pad, {17, bit(12) | bit(13) | bit(14) | bit(15)}, PAD_DPAD},
        {"browser: shoulders and triggers", read_standard_pad, {17, bit(4) | bit(7)}, PAD_SHOULDER},
    };
    for (const LayoutCase& c : cases)
        EXPECT_EQ(c.read(c.raw).buttons, c.expected) << c.what;
    PadState stick = read_standard_pad({17, 0, -123, 456});
    EXPECT_EQ(stick.stick_x, -123);
    EXPECT_EQ(stick.stick_y, 456);
}

TEST(PadMapping, ATouchPadAndARealPadActAsOne)
{
    PadState merged = merge_pads({PAD_A | PAD_UP, -30000, 2000}, {PAD_SHOULDER, 1000, -9000});
    EXPECT_EQ(merged.buttons, PAD_A | PAD_UP | PAD_SHOULDER);
    EXPECT_EQ(merged.stick_x, -30000);
    EXPECT_EQ(merged.stick_y, -9000);
}

// The pad in the running game, driven through the touch pad's state (the same
// merge and mapping a real pad goes through), with the real screens and handlers.
class PadInGame : public testing::Test {
protected:
    void SetUp() override
    {
        enter_test_asset_tree();
        reset_game_state();
    }
    void TearDown() override
    {
        clear_test_key_modifiers();
        close_audio_completely();
    }

    // Presses and lets go, with a look at each.
    void tap(unsigned buttons)
    {
        set_touch_pad({buttons});
        look_at_pads(now += 10);
        set_touch_pad({});
        look_at_pads(now += 10);
    }

    int now = 0;
};

TEST_F(PadInGame, FromTheSlideshowToPlayWalkingAndCarefulSteps)
{
    show_screen(SCREEN_INTRO);
    look_at_pads(now);
    tap(PAD_A);
    EXPECT_EQ(handler_slots.keyboard, on_main_menu_key);
    tap(PAD_START);
    EXPECT_EQ(handler_slots.keyboard, on_level_card_key) << "Start on the main menu: a new game";
    tap(PAD_A);
    ASSERT_EQ(handler_slots.keyboard, on_play_key);

    Offset start = level_state.world_offset;
    set_test_key_modifiers(GLUT_ACTIVE_CTRL);  // whatever the keyboard holds, the pad's own modifiers count
    tap(PAD_RIGHT);
    EXPECT_EQ(level_state.world_offset, (Offset{start.x - player_speed, start.y}));
    tap(PAD_LEFT | PAD_SHOULDER);
    EXPECT_EQ(level_state.world_offset, (Offset{start.x - player_speed + CAREFUL_STEP, start.y}))
        << "a shoulder makes Shift's careful step";

    tap(PAD_START);
    EXPECT_EQ(handler_slots.keyboard, on_pause_key) << "Start pauses";
    tap(PAD_RIGHT);
    EXPECT_EQ(level_state.world_offset, (Offset{start.x - player_speed + CAREFUL_STEP, start.y})) << "paused, no step";
    tap(PAD_START);
    EXPECT_EQ(handler_slots.keyboard, on_play_key) << "and plays on";
    tap(PAD_START);
    tap(PAD_B);
    EXPECT_EQ(handler_slots.keyboard, on_main_menu_key) << "B on the pause leaves the level";
}

TEST_F(PadInGame, KeysGoToTheScreenThatIsUpWhenEachArrives)
{
    new_game();
    show_screen(SCREEN_LEVEL_CARD);
    look_at_pads(now);
    // Before the first play arrow keys go nowhere, as at the keyboard.
    Offset start = level_state.world_offset;
    tap(PAD_RIGHT);
    EXPECT_EQ(level_state.world_offset, start);
    // A and a step in one look: A starts play first, then the step walks in it.
    set_touch_pad({PAD_A | PAD_RIGHT});
    look_at_pads(now += 10);
    EXPECT_EQ(handler_slots.keyboard, on_play_key);
    EXPECT_EQ(level_state.world_offset.x, start.x - player_speed);
}

TEST_F(PadInGame, NoPadInputQuitsOrSkipsALevel)
{
    // Every button and direction, alone and with a shoulder, on every screen: no
    // level was skipped or won, and play is never left but for the pause. It
    // runs in a child process, which the main menu's quit key would end with
    // status 0 instead of the 42 it ends with when all went well.
    const unsigned inputs[] = {PAD_A, PAD_B, PAD_X, PAD_Y, PAD_START, PAD_UP, PAD_DOWN, PAD_LEFT, PAD_RIGHT};
    EXPECT_EXIT(
        {
            for (const ScreenButtons& s : SCREEN_BUTTONS) {
                for (unsigned input : inputs) {
                    for (unsigned shoulder : {0u, (unsigned)PAD_SHOULDER}) {
                        SetUp();
                        new_game();
                        enter_play();  // the arrow keys reach the player from now on
                        set_keyboard_handler(s.handler);
                        look_at_pads(now);
                        tap(input | shoulder);
                        SCOPED_TRACE(std::string(s.screen) + ", input " + std::to_string(input | shoulder));
                        EXPECT_EQ(progression.level_number, 1);
                        EXPECT_FALSE(progression.all_levels_done);
                        if (s.handler == on_play_key) {
                            EXPECT_TRUE(handler_slots.keyboard == on_play_key ||
                                        handler_slots.keyboard == on_pause_key);
                        }
                        TearDown();
                    }
                }
            }
            std::exit(testing::Test::HasFailure() ? 1 : 42);
        },
        testing::ExitedWithCode(42), "");
}

}  // namespace
