// A game controller plays the real game: SDL 1.2 reads a stand-in pad from a FIFO
// (SDL_JOYSTICK_DEVICE) into which the test writes the kernel's joystick event records.
#include <gtest/gtest.h>

#include <SDL.h>
#include <fcntl.h>
#include <linux/joystick.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "asset_tree.h"
#include "e2e_game.h"
#include "level/level_file.h"
#include "level/level_grid.h"

namespace {

using e2e::Game;

constexpr int A_BUTTON = 0;
// SDL 1.2 gives a FIFO 2 axes and 2 buttons; SDL_LINUX_JOYSTICK adds a hat (the
// D-pad), whose across and up-down halves come as axes 2 and 3.
constexpr int DPAD_ACROSS = 2;

// A FIFO standing in for /dev/input/js0. It is opened here for reading and
// writing first, so that the game's own open (for reading) does not wait for
// a writer, and the records stay in it while the game closes and opens it
// again (it looks for pads again at every picture screen).
class FakePad {
public:
    // `plugged`: the FIFO is made at once; else only by plug_in().
    explicit FakePad(bool plugged = true)
    {
        dir_ = make_temp_dir("eggwalk-pad");
        path_ = dir_ + "/js0";
        if (plugged)
            plug_in();
    }
    void plug_in()
    {
        if (mkfifo(path_.c_str(), 0600) == 0)
            fd_ = open(path_.c_str(), O_RDWR);
    }
    ~FakePad()
    {
        if (fd_ >= 0)
            close(fd_);
        std::filesystem::remove_all(dir_);
    }

    bool ready() const { return fd_ >= 0; }
    void unplug()
    {
        close(fd_);
        fd_ = -1;
        unlink(path_.c_str());
    }
    const std::string& path() const { return path_; }
    std::map<std::string, std::string> environment() const
    {
        return {{"SDL_JOYSTICK_DEVICE", path_}, {"SDL_LINUX_JOYSTICK", "'" + path_ + "' 2 1 0"}};
    }

    // Each record waits until the game has read it: the game looks at the pad's
    // state between frames, so a press and a release read together would be
    // one look with nothing pressed, as a very short tap would.
    void button(int number, bool down) const { send(JS_EVENT_BUTTON, number, down ? 1 : 0); }
    void axis(int number, int value) const { send(JS_EVENT_AXIS, number, value); }

private:
    void send(int type, int number, int value) const
    {
        js_event event{};
        event.type = (__u8)type;
        event.number = (__u8)number;
        event.value = (__s16)value;
        ASSERT_EQ(write(fd_, &event, sizeof event), (ssize_t)sizeof event);
        bool read = eggwalk_test::wait_until(
            [&] {
                int unread = 0;
                return ioctl(fd_, FIONREAD, &unread) == 0 && unread == 0;
            },
            e2e::WAIT_MS, 2);
        ASSERT_TRUE(read) << "the game did not read the pad";
    }

    std::string dir_, path_;
    int fd_ = -1;
};

// Why this SDL cannot read the FIFO as a pad, or "" when it can. The original
// SDL 1.2 reads any file that SDL_JOYSTICK_DEVICE names with the kernel's
// joystick records; the SDL 1.2 layer over SDL 2 (Debian 13) reads pads only
// through the kernel's input event devices, which a FIFO cannot be.
std::string why_sdl_cannot_use(const FakePad& pad)
{
    if (!pad.ready())
        return "no FIFO could be made";
    for (const auto& [name, value] : pad.environment())
        setenv(name.c_str(), value.c_str(), 1);
    std::string why;
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
        why = std::string("SDL's joystick support does not start: ") + SDL_GetError();
    } else {
        SDL_Joystick* joystick = SDL_NumJoysticks() > 0 ? SDL_JoystickOpen(0) : nullptr;
        if (joystick == nullptr || SDL_JoystickNumHats(joystick) < 1)
            why = "this SDL does not take a FIFO of joystick records for a pad";
        if (joystick != nullptr)
            SDL_JoystickClose(joystick);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    const SDL_version* version = SDL_Linked_Version();
    if (!why.empty())
        why += " (SDL " + std::to_string(version->major) + "." + std::to_string(version->minor) + "." +
               std::to_string(version->patch) + "; 1.2.50 and later are the layer over SDL 2, which reads pads " +
               "only from the kernel's input event devices); the mapping's table test still covers the pad";
    return why;
}

// Where the test level lies on screen: the x of world_offset, read from the edge
// between the rock wall (column 0) and the ground beside it in row 1, which
// nothing else covers. -1000 when the edge is not found.
int world_offset_x(const Game& game)
{
    constexpr int ROW_1_Y = 210;  // the start offset puts row 1 at 170..250
    eggwalk_test::Screenshot shot = game.screen.capture_picture();
    // The terrain is drawn in yellow light (red and green of the tile, no blue).
    auto looks_like = [](eggwalk_test::Rgb seen, const char* tile) {
        eggwalk_test::Rgb drawn = e2e::colour_of(tile);
        drawn.b = 0;
        return eggwalk_test::near_colour(seen, drawn, 14);
    };
    for (int x = 1; x < 500; x++) {
        if (looks_like(shot.at_lower_left(x - 1, ROW_1_Y), "sprites/grass/rocks.xqd") &&
            looks_like(shot.at_lower_left(x, ROW_1_Y), "sprites/grass/grass.xqd"))
            return x - 100;  // a cell is 100 pixels wide
    }
    return -1000;
}

// Holds a button down until the game shows it has acted on it, then lets go.
bool press_until(const FakePad& pad, int button, const std::function<bool()>& acted)
{
    pad.button(button, true);
    bool done = acted();
    pad.button(button, false);
    return done;
}

TEST(PadEndToEnd, TheDpadAndAPlayFromTheSlideshowToAWalkInLevelOne)
{
    FakePad pad;
    std::string why = why_sdl_cannot_use(pad);
    if (!why.empty())
        GTEST_SKIP() << why;

    e2e::GameOptions options;
    options.env = pad.environment();
    Game game(options);
    ASSERT_TRUE(e2e::wait_for_game_mode(game, e2e::WAIT_MS));
    ASSERT_TRUE(game.shows_slideshow());

    ASSERT_TRUE(press_until(pad, A_BUTTON, [&] { return game.shows_screen("menus/newmenu.mnu"); }))
        << "A skips the slideshow";
    ASSERT_TRUE(press_until(pad, A_BUTTON, [&] { return game.shows_screen("menus/level1.mnu"); }))
        << "A on the main menu: a new game";
    ASSERT_TRUE(press_until(pad, A_BUTTON, [&] { return game.clock_just_started(); }))
        << "A on the level card starts the level";
    ASSERT_TRUE(game.eggs_read(2));

    // The first egg lies one cell to the right of the start: the reference
    // point enters its cell after 6 steps of 6 pixels and leaves it after 22.
    // Each tap of the D-pad is one step at once (more only if the release
    // came later than the repeat delay); the place is read after each.
    const int start = world_offset_x(game);
    ASSERT_EQ(start, find_start_offset(parse_level_text(test_level_text(1)).grid).x)
        << "the rock wall's edge is not where the start puts it";
    int now = start, taps = 0;
    while (start - now < 36 && taps < 40) {
        pad.axis(DPAD_ACROSS, 32767);
        bool stepped = eggwalk_test::wait_until([&] { return world_offset_x(game) != now; }, e2e::WAIT_MS);
        pad.axis(DPAD_ACROSS, 0);
        ASSERT_TRUE(stepped) << "tap " << taps + 1 << " of the D-pad took no step";
        taps++;
        now = world_offset_x(game);
    }
    EXPECT_TRUE(game.eggs_read(1)) << "the egg was not collected";
    EXPECT_EQ((start - now) % 6, 0) << "walked " << start - now << " pixels: not whole steps";
    EXPECT_GE(start - now, 36);
    EXPECT_LT(start - now, 132) << "walked past the egg's cell";
    EXPECT_LE(taps, 6) << "a tap is at least one step";

    // Let go, the figure stands.
    now = world_offset_x(game);
    EXPECT_FALSE(eggwalk_test::wait_until([&] { return world_offset_x(game) != now; }, 1000))
        << "the figure walked on after the D-pad was let go";
}

TEST(PadEndToEnd, APadPluggedInLaterWorksFromTheNextPictureScreenAndIsNotLookedForAgainInPlay)
{
    FakePad pad;
    std::string why = why_sdl_cannot_use(pad);
    if (!why.empty())
        GTEST_SKIP() << why;
    pad.unplug();

    e2e::GameOptions options;
    options.env = pad.environment();
    Game game(options);
    ASSERT_TRUE(e2e::wait_for_game_mode(game, e2e::WAIT_MS));
    ASSERT_TRUE(game.shows_slideshow());
    pad.plug_in();  // during the slideshow, whose pads were looked for at start-up
    ASSERT_TRUE(pad.ready());
    game.key(XK_space);
    ASSERT_TRUE(game.shows_screen("menus/newmenu.mnu"));
    ASSERT_TRUE(press_until(pad, A_BUTTON, [&] { return game.shows_screen("menus/level1.mnu"); }))
        << "the pad plugged in during the slideshow does nothing on the main menu";

    // The D-pad held on the card (where arrow keys do nothing before the first
    // play) walks on once A has started the level: pads are not looked for
    // again as play begins, which would forget what is held.
    const int start = find_start_offset(parse_level_text(test_level_text(1)).grid).x;
    pad.axis(DPAD_ACROSS, 32767);
    ASSERT_TRUE(press_until(pad, A_BUTTON, [&] { return game.clock_just_started(); }));
    EXPECT_TRUE(eggwalk_test::wait_until(
        [&] {
            int x = world_offset_x(game);
            return x > -1000 && x < start;
        },
        e2e::WAIT_MS))
        << "the D-pad held into play does not walk";
    pad.axis(DPAD_ACROSS, 0);
}

}  // namespace
