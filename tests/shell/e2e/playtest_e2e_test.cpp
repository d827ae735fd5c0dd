// Play-test: the real game on the real levels, walked the way a person walks,
// by holding an arrow key down and letting the X server's auto-repeat make the
// steps, letting go at each turn. It follows the level checker's walk without
// charms and must collect every egg before the countdown runs out.
//
// The key comes up right after the server has delivered the last wanted
// press, and where the player stands is read from the screen: the terrain is
// compared with the level's tiles at the offsets the walk may have reached.
// A busy machine that draws late or repeats late costs time, not the level.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/record.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e_game.h"
#include "level/countdown.h"
#include "level/level_file.h"
#include "level/level_grid.h"
#include "level_walk.h"
#include "media/image.h"

namespace {

using e2e::Game;
using e2e::GameOptions;
using e2e::PictureMatcher;
using eggwalk_test::Screenshot;
using Clock = std::chrono::steady_clock;

constexpr int REPEAT_DELAY_MS = 660;
constexpr int REPEAT_INTERVAL_MS = 40;  // 25 a second
constexpr int BANNER_HEIGHT = 48;
// Terrain pictures per theme: ground, water, rocks, trees.
const char* const TILE_FILES[3][4] = {
    {"sprites/grass/grass.xqd", "sprites/grass/water.xqd", "sprites/grass/rocks.xqd", "sprites/grass/trees.xqd"},
    {"sprites/snow/snow.xqd", "sprites/snow/ice.xqd", "sprites/snow/snow-rocks.xqd", "sprites/snow/igloo.xqd"},
    {"sprites/desert/sand.xqd", "sprites/desert/oasis.xqd", "sprites/desert/desert-rocks.xqd",
     "sprites/desert/cactus.xqd"},
};
// A turn is safe while the reference point is within this many steps of the
// middle of its cell (a cell is 16 steps wide and 13 high).
constexpr int CLOSE_ENOUGH_ACROSS = 4;
constexpr int CLOSE_ENOUGH_UP_DOWN = 3;

double seconds_since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }
void sleep_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

LevelFile read_level_file(int level)
{
    std::ifstream file(std::string(EGGWALK_DATA_DIR) + "/levels/level" + std::to_string(level) + ".dat");
    std::stringstream text;
    text << file.rdbuf();
    return parse_level_text(text.str());
}

// The X server's keyboard: auto-repeat on for the arrow keys at 660 ms / 25 a second.
std::string ensure_auto_repeat(Display* display)
{
    XAutoRepeatOn(display);
    XkbSetAutoRepeatRate(display, XkbUseCoreKbd, REPEAT_DELAY_MS, REPEAT_INTERVAL_MS);
    XSync(display, False);
    unsigned delay = 0, interval = 0;
    XkbGetAutoRepeatRate(display, XkbUseCoreKbd, &delay, &interval);
    XKeyboardState state;
    XGetKeyboardControl(display, &state);
    if (state.global_auto_repeat != AutoRepeatModeOn)
        return "the server's auto-repeat is off";
    for (KeySym arrow : {XK_Left, XK_Up, XK_Right, XK_Down}) {
        KeyCode code = XKeysymToKeycode(display, arrow);
        if (!(state.auto_repeats[code / 8] & (1 << (code % 8))))
            return "auto-repeat is off for an arrow key";
    }
    if (delay != REPEAT_DELAY_MS || interval != REPEAT_INTERVAL_MS)
        return "auto-repeat runs at " + std::to_string(delay) + " ms / " + std::to_string(interval) + " ms";
    return "";
}

// Reads the world offset from the screen by matching the terrain tiles.
class PositionReader {
public:
    PositionReader(const LevelGrid& grid, int theme) : grid_(grid)
    {
        for (int kind = 0; kind < 4; kind++)
            tiles_[kind] = load_image((std::string(EGGWALK_DATA_DIR) + "/" + TILE_FILES[theme][kind]).c_str());
    }
    ~PositionReader()
    {
        for (SDL_Surface* tile : tiles_)
            free_image(tile);
    }

    // The offset among start + 6·(i, j) near `guess` that best explains the
    // picture, or false when none stands out.
    bool read(const Screenshot& shot, Offset guess, int reach_x, int reach_y, Offset& found) const
    {
        // Mostly the walk is where the keys should have taken it: try that first.
        double here = match(shot, guess, guess);
        if (here > 0.85) {
            double around = 0;
            for (Offset o : {Offset{guess.x + DEFAULT_PLAYER_SPEED, guess.y}, Offset{guess.x - DEFAULT_PLAYER_SPEED, guess.y},
                             Offset{guess.x, guess.y + DEFAULT_PLAYER_SPEED}, Offset{guess.x, guess.y - DEFAULT_PLAYER_SPEED}})
                around = std::max(around, match(shot, o, guess));
            if (here - around > 0.05) {
                found = guess;
                return true;
            }
        }
        double best = -1, second = -1;
        for (int i = -reach_x; i <= reach_x; i++) {
            for (int j = -reach_y; j <= reach_y; j++) {
                Offset o{guess.x + i * DEFAULT_PLAYER_SPEED, guess.y + j * DEFAULT_PLAYER_SPEED};
                double score = match(shot, o, guess);
                if (score > best) {
                    second = best;
                    best = score;
                    found = o;
                } else if (score > second) {
                    second = score;
                }
            }
        }
        return best > 0.8 && best - second > 0.05;
    }

private:
    // Share of sample pixels that show the tile the map puts there.
    double match(const Screenshot& shot, Offset o, Offset guess) const
    {
        int player_left = START_CELL_SCREEN_X - guess.x / CELL_WIDTH;
        int player_bottom = START_CELL_SCREEN_Y - guess.y / CELL_HEIGHT;
        int tried = 0, matched = 0;
        for (int sy = BANNER_HEIGHT + 4; sy < 600; sy += 6) {
            for (int sx = 2; sx < 800; sx += 7) {
                if (sx > player_left - 20 && sx < player_left + 120 && sy > player_bottom - 20 &&
                    sy < player_bottom + 100)
                    continue;
                int mx = sx - o.x, my = sy - o.y;
                if (mx < 0 || my < 0 || mx >= GRID_COLUMNS * CELL_WIDTH || my >= GRID_ROWS * CELL_HEIGHT)
                    continue;
                int code = grid_.cells[(my / CELL_HEIGHT) * GRID_COLUMNS + mx / CELL_WIDTH];
                int kind = code == CELL_WATER ? 1 : code == CELL_ROCK ? 2 : code == CELL_TREE ? 3 : 0;
                if (kind == 0 && code != CELL_GROUND && code != CELL_START)
                    continue;  // eggs, cats and charms are animated sprites
                const SDL_Surface* tile = tiles_[kind];
                if (tile == nullptr)
                    continue;
                int u = mx % CELL_WIDTH, v = my % CELL_HEIGHT;
                const auto* p = (const std::uint8_t*)tile->pixels + v * tile->pitch + u * 3;
                // Red and green only: the 16-bit screen's blue does not come back reliably.
                eggwalk_test::Rgb seen = shot.at_lower_left(sx, sy);
                tried++;
                matched += std::abs(seen.r - p[0]) <= 14 && std::abs(seen.g - p[1]) <= 14;
            }
        }
        return tried < 200 ? 0 : (double)matched / tried;
    }

    const LevelGrid& grid_;
    SDL_Surface* tiles_[4] = {};
};

struct Segment {
    Heading heading;
    GridCell end;
};

std::vector<Segment> segments_of(const std::vector<GridCell>& cells)
{
    std::vector<Segment> segments;
    for (size_t i = 1; i < cells.size(); i++) {
        GridCell a = cells[i - 1], b = cells[i];
        Heading h = b.column < a.column ? Heading::LEFT
                    : b.column > a.column ? Heading::RIGHT
                    : b.row > a.row       ? Heading::UP
                                          : Heading::DOWN;
        if (!segments.empty() && segments.back().heading == h)
            segments.back().end = b;
        else
            segments.push_back({h, b});
    }
    return segments;
}

KeySym key_of(Heading h)
{
    switch (h) {
    case Heading::LEFT: return XK_Left;
    case Heading::UP: return XK_Up;
    case Heading::RIGHT: return XK_Right;
    case Heading::DOWN: return XK_Down;
    }
    return XK_Down;
}

// Holds an arrow key for `steps` key events: the press now, the release
// timed by the server itself (XTest's delay) halfway between the last wanted
// repeat and the next, so the hold does not depend on this process's timing.
int hold_key(Display* keys, KeySym key, int steps)
{
    int hold_ms = steps <= 1 ? REPEAT_DELAY_MS / 4 : REPEAT_DELAY_MS + (steps - 2) * REPEAT_INTERVAL_MS + REPEAT_INTERVAL_MS / 2;
    KeyCode code = XKeysymToKeycode(keys, key);
    XTestFakeKeyEvent(keys, code, True, 0);
    XTestFakeKeyEvent(keys, code, False, hold_ms);
    XFlush(keys);
    return hold_ms;
}

// Counts the key presses the X server delivers, auto-repeats included, through
// the RECORD extension: a held key can then be let go right after the press
// that makes its last step, however late a busy server sends its repeats.
class KeyPressCounter {
public:
    KeyPressCounter()
    {
        control_ = XOpenDisplay(nullptr);
        data_ = XOpenDisplay(nullptr);
        int major = 0, minor = 0;
        if (control_ == nullptr || data_ == nullptr || !XRecordQueryVersion(control_, &major, &minor))
            return;
        XRecordRange* range = XRecordAllocRange();
        range->device_events.first = KeyPress;
        range->device_events.last = KeyPress;
        XRecordClientSpec clients = XRecordAllClients;
        context_ = XRecordCreateContext(control_, 0, &clients, 1, &range, 1);
        XFree(range);
        XSync(control_, False);
        if (context_ == 0)
            return;
        listener_ = std::thread([this] {
            XRecordEnableContextAsync(data_, context_, &KeyPressCounter::on_event, (XPointer)this);
            while (!stop_) {
                XRecordProcessReplies(data_);
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }
    ~KeyPressCounter()
    {
        stop_ = true;
        if (listener_.joinable()) {
            XRecordDisableContext(control_, context_);
            XSync(control_, False);
            listener_.join();
        }
        if (context_ != 0)
            XRecordFreeContext(control_, context_);
        if (data_ != nullptr)
            XCloseDisplay(data_);
        if (control_ != nullptr)
            XCloseDisplay(control_);
    }
    bool working() const { return listener_.joinable(); }
    // Starts counting the presses of one key.
    void watch(KeyCode code)
    {
        presses_ = 0;
        watched_ = code;
    }
    int presses() const { return presses_; }

private:
    static void on_event(XPointer self, XRecordInterceptData* data)
    {
        auto* counter = (KeyPressCounter*)self;
        if (data->category == XRecordFromServer && data->data != nullptr) {
            const unsigned char* event = data->data;
            if ((event[0] & 0x7f) == KeyPress && event[1] == counter->watched_)
                counter->presses_++;
        }
        XRecordFreeData(data);
    }

    Display* control_ = nullptr;
    Display* data_ = nullptr;
    XRecordContext context_ = 0;
    std::thread listener_;
    std::atomic<bool> stop_{false};
    std::atomic<int> presses_{0};
    std::atomic<int> watched_{0};
};

// Holds an arrow key until the server has delivered `steps` presses of it,
// then lets go. Returns false when no repeat came at all in good time (the
// server's RECORD does not see them): the key is let go then all the same.
bool hold_key_counted(Display* keys, KeyPressCounter& counter, KeySym key, int steps)
{
    KeyCode code = XKeysymToKeycode(keys, key);
    counter.watch(code);
    XTestFakeKeyEvent(keys, code, True, 0);
    XFlush(keys);
    Clock::time_point pressed = Clock::now();
    const double allowed = (REPEAT_DELAY_MS + steps * REPEAT_INTERVAL_MS) / 1000.0 * 2 + 2.0;
    bool counted = true;
    while (counter.presses() < steps) {
        if (std::chrono::duration<double>(Clock::now() - pressed).count() > allowed) {
            counted = counter.presses() > 1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    XTestFakeKeyEvent(keys, code, False, 0);
    XFlush(keys);
    return counted;
}

struct LevelResult {
    bool won = false;
    double seconds_left = 0;
    int corrections = 0;
};

class PlayTest : public testing::TestWithParam<int> {};

TEST_P(PlayTest, WinsTheLevelWithHeldKeys)
{
    const int level = GetParam();
    LevelFile file = read_level_file(level);
    ASSERT_TRUE(file.error.empty()) << file.error;
    std::vector<GridCell> eggs;
    GridCell start{};
    for (int index = 0; index < GRID_CELLS; index++) {
        GridCell cell{index % GRID_COLUMNS, index / GRID_COLUMNS};
        if (file.grid.cells[index] == CELL_EGG) eggs.push_back(cell);
        if (file.grid.cells[index] == CELL_START) start = cell;
    }
    KeyboardWalk walk = plan_walk_without_charms(file.grid, start, eggs);
    ASSERT_TRUE(walk.reachable) << "the checker has no walk for level " << level;
    std::vector<Segment> segments = segments_of(walk.cells);

    GameOptions options = e2e::with_audio_driver("dummy");
    options.data_dir = EGGWALK_DATA_DIR;
    Game game(options);
    eggwalk_test::XScreen keys;  // a connection of its own: it sleeps in the server while a key is held
    std::string repeat = ensure_auto_repeat(keys.display());
    ASSERT_EQ(repeat, "");

    auto shown = [&](const std::string& picture, int timeout_ms) {
        PictureMatcher matcher(EGGWALK_DATA_DIR, picture, PictureMatcher::SCREEN);
        return eggwalk_test::wait_until([&] { return matcher.on_screen(game); }, timeout_ms, 30);
    };
    PictureMatcher banner(EGGWALK_DATA_DIR, "sprites/grass/banner/grassBanner.xqd", PictureMatcher::BANNER);
    auto playing = [&] { return eggwalk_test::wait_until([&] { return banner.on_screen(game); }, 30000, 30); };

    ASSERT_TRUE(e2e::wait_for_game_mode(game, 30000));
    PictureMatcher slide(EGGWALK_DATA_DIR, "movies/xqdpres2.itr", PictureMatcher::SLIDE);
    ASSERT_TRUE(eggwalk_test::wait_until([&] { return slide.on_screen(game); }, 30000, 30));
    game.key(XK_space);
    ASSERT_TRUE(shown("menus/newmenu.mnu", 30000));
    game.key(XK_n);
    ASSERT_TRUE(shown("menus/level1.mnu", 30000));
    // The skip key leads from level to level; arrow keys stay off until play.
    for (int skipped = 1; skipped < level; skipped++) {
        game.key(XK_space);
        ASSERT_TRUE(playing()) << "no play on level " << skipped;
        game.key(XK_i);
        ASSERT_TRUE(shown("menus/level" + std::to_string(skipped + 1) + ".mnu", 30000));
    }
    std::string next_picture = level < 20 ? "menus/level" + std::to_string(level + 1) + ".mnu" : "menus/victory.mnu";
    PictureMatcher won(EGGWALK_DATA_DIR, next_picture, PictureMatcher::SCREEN);
    PictureMatcher lost(EGGWALK_DATA_DIR, "menus/lostlevel.mnu", PictureMatcher::SCREEN);

    Clock::time_point started = Clock::now();
    game.key(XK_space);
    ASSERT_TRUE(playing()) << "level " << level << " did not start";

    PositionReader reader(file.grid, file.theme);
    Offset start_offset = find_start_offset(file.grid);
    // Map pixels of the reference point: what the walk plans in.
    auto point_of = [](Offset o) { return std::pair<int, int>{PLAYER_REF_X - o.x, PLAYER_REF_Y - o.y}; };
    Offset at = start_offset;
    LevelResult result;
    const bool trace = std::getenv("EGGWALK_PLAYTEST_TRACE") != nullptr;
    bool over = false;  // the next card, the victory or the lost screen is up
    auto level_over = [&] { return won.on_screen(game) || lost.on_screen(game); };
    // The game may still be working through queued key events, and a busy
    // machine can hold its frames back for a second or more: waits until the
    // screen shows the expected place, or one place for a while. A place short
    // of the expected one may still be a game catching up, so it must hold
    // longer than one past it. Nothing found near the expected place widens
    // the search along the run.
    auto read_position = [&](Offset from, Offset expected, bool across) -> std::optional<Offset> {
        std::optional<Offset> last;
        Clock::time_point since = Clock::now(), give_up = Clock::now() + std::chrono::seconds(10);
        bool wide = false;
        auto along = [&](Offset o) { return across ? from.x - o.x : from.y - o.y; };
        while (Clock::now() < give_up) {
            Offset seen;
            int reach = wide ? 40 : 12;
            if (reader.read(game.screen.capture_picture(), expected, across ? reach : 3, across ? 3 : reach, seen)) {
                if (seen == expected)
                    return seen;
                if (!last || !(*last == seen)) {
                    last = seen;
                    since = Clock::now();
                } else {
                    bool short_of_it = std::abs(along(seen)) < std::abs(along(expected));
                    if (seconds_since(since) >= (short_of_it ? 2.0 : 0.4))
                        return seen;
                }
            } else if (level_over()) {
                over = true;
                return std::nullopt;
            } else {
                wide = true;
            }
            sleep_ms(40);
        }
        return last;
    };

    // Held keys come out a little short when the server is busy: the share of
    // the planned steps that long runs really made scales the next holds.
    double pace = 1.0;
    KeyPressCounter counter;
    bool counting = counter.working();
    for (size_t s = 0; s < segments.size() && !over; s++) {
        const Segment& segment = segments[s];
        bool across = segment.heading == Heading::LEFT || segment.heading == Heading::RIGHT;
        int target = across ? segment.end.column * CELL_WIDTH + CELL_WIDTH / 2
                            : segment.end.row * CELL_HEIGHT + CELL_HEIGHT / 2;
        const int close_enough = across ? CLOSE_ENOUGH_ACROSS : CLOSE_ENOUGH_UP_DOWN;
        for (int tries = 0; tries < 6 && !over; tries++) {
            auto [x, y] = point_of(at);
            int steps = (int)std::lround((double)(target - (across ? x : y)) / DEFAULT_PLAYER_SPEED);
            if (std::abs(steps) <= (tries == 0 ? 0 : close_enough))
                break;
            Heading h = segment.heading;
            if ((steps < 0) != (h == Heading::LEFT || h == Heading::DOWN)) {
                // Overshot: step back the way the run came.
                h = h == Heading::LEFT ? Heading::RIGHT : h == Heading::RIGHT ? Heading::LEFT
                    : h == Heading::UP ? Heading::DOWN : Heading::UP;
            }
            int n = std::abs(steps);
            // Aim a step long: a little past the middle of the cell is as good,
            // and a run that came out long is known for sure sooner.
            int held = n >= 30 ? (int)std::lround(n / pace) + 1 : n;
            int hold_ms = 0;
            if (counting) {
                Clock::time_point pressed = Clock::now();
                counting = hold_key_counted(keys.display(), counter, key_of(h), n);
                hold_ms = (int)(seconds_since(pressed) * 1000);
                held = n;
            } else {
                hold_ms = hold_key(keys.display(), key_of(h), held);
                sleep_ms(hold_ms + 30);
            }
            result.corrections += tries > 0;
            Offset expected = at;
            (across ? expected.x : expected.y) -= n * DEFAULT_PLAYER_SPEED * (h == Heading::RIGHT || h == Heading::UP ? 1 : -1);
            Clock::time_point reading = Clock::now();
            std::optional<Offset> seen = read_position(at, expected, across);
            if (over)
                break;
            if (!seen) {
                at = expected;  // the screen told nothing: trust the keys
                continue;
            }
            if (!counting && held >= 30) {
                double made = std::abs(across ? seen->x - at.x : seen->y - at.y) / (double)DEFAULT_PLAYER_SPEED;
                pace = std::clamp(0.6 * pace + 0.4 * made / (held - 1), 0.9, 1.02);
            }
            at = *seen;
            if (trace)
                std::printf("  %5.1f s  %-5s %3d steps (held for %d, %d ms)  expected (%d, %d)  read (%d, %d) in %.2f s\n",
                            seconds_since(started), heading_word(h), n, held, hold_ms, expected.x, expected.y, at.x,
                            at.y, seconds_since(reading));
        }
    }
    bool level_won = eggwalk_test::wait_until(level_over, 20000, 20) && won.on_screen(game);
    double elapsed = seconds_since(started);
    result.won = level_won;
    result.seconds_left = COUNTDOWN_MS / 1000.0 - elapsed;
    std::printf("playtest level %d: %s, %.0f s left, %zu runs, %d corrections\n", level, level_won ? "won" : "LOST",
                result.seconds_left, segments.size(), result.corrections);
    if (const char* results = std::getenv("EGGWALK_PLAYTEST_RESULTS")) {
        std::ofstream out(results, std::ios::app);
        out << level << " " << (level_won ? "won" : "lost") << " " << (int)std::floor(result.seconds_left) << " "
            << segments.size() << " " << result.corrections << "\n";
    }
    EXPECT_TRUE(level_won) << "level " << level << " was not won";
    EXPECT_GT(result.seconds_left, 0) << "level " << level;
    game.keep_screenshot_if_failed();
}

INSTANTIATE_TEST_SUITE_P(Levels, PlayTest, testing::Range(1, 21),
                         [](const testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
