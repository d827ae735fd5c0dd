// Long play on the real game and its real data: memory stays flat over levels,
// retries and new games, OpenGL reports no error, and memcheck finds no leak of
// the game's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_game.h"
#include "level/level_file.h"
#include "level/level_grid.h"
#include "level/countdown.h"
#include "media/sound.h"
#include "play/player.h"
#include "core/clock.h"

#include <GL/freeglut.h>
#include <SDL.h>

namespace {

using e2e::Game;
using e2e::GameOptions;
using e2e::PictureMatcher;
using e2e::wait_for_game_mode;

// Arrow keys that walk from a level's start cell to its nearest egg, cell by
// cell, never onto a prowler or a speed charm (which would change the step
// length), keeping the reference point near the middle of each cell so that
// every key lands where it is meant to.
std::vector<KeySym> keys_to_nearest_egg(const std::string& level_file)
{
    std::ifstream file(level_file);
    std::stringstream text;
    text << file.rdbuf();
    LevelFile level = parse_level_text(text.str());
    if (!level.error.empty())
        return {};
    auto code = [&](int c, int r) { return level.grid.cells[r * GRID_COLUMNS + c]; };
    auto passable = [&](int c, int r) {
        int k = code(c, r);
        return !is_blocking_code(k) && !is_prowler_code(k) && k != CELL_SPEED;
    };
    Offset start = find_start_offset(level.grid);
    int start_column = (START_CELL_SCREEN_X - start.x) / CELL_WIDTH;
    int start_row = (START_CELL_SCREEN_Y - start.y) / CELL_HEIGHT;

    // Breadth-first search over cells for the nearest egg.
    std::vector<int> came_from(GRID_CELLS, -1);
    std::vector<int> queue = {start_row * GRID_COLUMNS + start_column};
    came_from[queue[0]] = queue[0];
    int egg = -1;
    for (size_t i = 0; i < queue.size() && egg < 0; i++) {
        int c = queue[i] % GRID_COLUMNS, r = queue[i] / GRID_COLUMNS;
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& step : steps) {
            int nc = c + step[0], nr = r + step[1];
            if (nc < 0 || nc >= GRID_COLUMNS || nr < 0 || nr >= GRID_ROWS || !passable(nc, nr))
                continue;
            int next = nr * GRID_COLUMNS + nc;
            if (came_from[next] >= 0)
                continue;
            came_from[next] = queue[i];
            queue.push_back(next);
            if (code(nc, nr) == CELL_EGG) {
                egg = next;
                break;
            }
        }
    }
    if (egg < 0)
        return {};
    std::vector<int> path;
    for (int cell = egg; cell != came_from[cell]; cell = came_from[cell])
        path.push_back(cell);
    std::reverse(path.begin(), path.end());

    // The reference point starts 68 px right of and 30 px above the start
    // cell's corner; each key moves it 6 px.
    int x = start_column * CELL_WIDTH + 68, y = start_row * CELL_HEIGHT + 30;
    std::vector<KeySym> keys;
    for (int cell : path) {
        int target_x = (cell % GRID_COLUMNS) * CELL_WIDTH + CELL_WIDTH / 2;
        int target_y = (cell / GRID_COLUMNS) * CELL_HEIGHT + CELL_HEIGHT / 2;
        for (; std::abs(target_x - x) >= 6; x += target_x > x ? 6 : -6)
            keys.push_back(target_x > x ? XK_Right : XK_Left);
        for (; std::abs(target_y - y) >= 6; y += target_y > y ? 6 : -6)
            keys.push_back(target_y > y ? XK_Up : XK_Down);
    }
    return keys;
}

// The walk above, played through the game's own rules in this process: on
// every shipped level it collects an egg and never meets a prowler.
TEST(LongPlayWalk, ReachesAnEggOnEveryLevelWithoutMeetingAProwler)
{
    SDL_Init(SDL_INIT_AUDIO);
    for (int level = 1; level <= 20; level++) {
        std::string file = std::string(EGGWALK_DATA_DIR) + "/levels/level" + std::to_string(level) + ".dat";
        read_level(file.c_str());
        level_state.world_offset = level_state.start_offset;
        int eggs = level_state.eggs_left;
        set_test_clock(0);
        start_countdown();
        std::vector<KeySym> keys = keys_to_nearest_egg(file);
        ASSERT_FALSE(keys.empty()) << "no walk to an egg on level " << level;
        for (KeySym key : keys) {
            int arrow = key == XK_Right ? GLUT_KEY_RIGHT : key == XK_Left ? GLUT_KEY_LEFT
                        : key == XK_Up  ? GLUT_KEY_UP    : GLUT_KEY_DOWN;
            on_arrow_key(arrow, 0, 0);
        }
        EXPECT_EQ(level_state.eggs_left, eggs - 1) << "level " << level;
        EXPECT_EQ(seconds_left(), 181) << "a prowler was met on level " << level;
        while (audio_open_count() > 0)
            Mix_CloseAudio();
    }
}

class LongPlay : public testing::Test {
protected:
    PictureMatcher banner{EGGWALK_DATA_DIR, "sprites/grass/banner/grassBanner.xqd", PictureMatcher::BANNER};

    bool wait_for_play(const Game& game, bool playing, int timeout_ms = 20000)
    {
        return eggwalk_test::wait_until([&] { return banner.on_screen(game) == playing; }, timeout_ms, 20);
    }
    // A slide of the slideshow on screen: the game's window is up and taking
    // keys. Each image is up for a quarter of a second, which a watcher held up
    // on a busy machine can miss, so any slide will do; only the first image of
    // each fade (nearly black, like the screen before the first frame) is left
    // out.
    void wait_for_first_slide(const Game& game, int timeout_ms)
    {
        std::vector<PictureMatcher> slides;
        for (const auto& entry : std::filesystem::directory_iterator(std::string(EGGWALK_DATA_DIR) + "/movies")) {
            std::string name = entry.path().filename().string();
            if (std::regex_match(name, std::regex("[a-z]+[2-5]\\.itr")))
                slides.emplace_back(EGGWALK_DATA_DIR, "movies/" + name, PictureMatcher::SLIDE);
        }
        ASSERT_FALSE(slides.empty());
        ASSERT_TRUE(eggwalk_test::wait_until(
            [&] {
                eggwalk_test::Screenshot shot = game.screen.capture_picture();
                return std::any_of(slides.begin(), slides.end(), [&](const PictureMatcher& m) { return m.matches(shot); });
            },
            timeout_ms, 20))
            << "the slideshow never showed a slide";
    }
    // Types a key and waits for a full-screen picture of the game's data.
    [[nodiscard]] bool key_to_picture(const Game& game, KeySym key, const std::string& picture, int timeout_ms)
    {
        PictureMatcher matcher(EGGWALK_DATA_DIR, picture, PictureMatcher::SCREEN);
        game.key(key);
        bool shown = eggwalk_test::wait_until([&] { return matcher.on_screen(game); }, timeout_ms, 50);
        EXPECT_TRUE(shown) << "key " << key << " did not show " << picture;
        return shown;
    }
    // Leaves a picture screen for play with a key.
    [[nodiscard]] bool key_into_play(const Game& game, KeySym key, int timeout_ms = 20000)
    {
        game.key(key);
        bool playing = wait_for_play(game, true, timeout_ms);
        EXPECT_TRUE(playing) << "key " << key << " did not lead into play";
        return playing;
    }
    // Walks from the start of the level to its nearest egg and collects it.
    void collect_an_egg(const Game& game, int level)
    {
        std::string file = std::string(EGGWALK_DATA_DIR) + "/levels/level" + std::to_string(level) + ".dat";
        for (KeySym key : keys_to_nearest_egg(file))
            game.key(key);
    }
};

TEST_F(LongPlay, MemoryStaysFlatOverTwentyLevelsTwoHundredRetriesAndFiftyNewGames)
{
    GameOptions options = e2e::with_audio_driver("dummy");
    options.data_dir = EGGWALK_DATA_DIR;
    options.env["MESA_DEBUG"] = "1";  // Mesa reports every OpenGL error on standard error
    Game game(options);
    pid_t pid = game.process->pid();
    ASSERT_TRUE(wait_for_game_mode(game, 20000));
    ASSERT_NO_FATAL_FAILURE(wait_for_first_slide(game, 20000));

    ASSERT_TRUE(key_to_picture(game, XK_space, "menus/newmenu.mnu", 20000));
    ASSERT_TRUE(key_to_picture(game, XK_n, "menus/level1.mnu", 20000));
    ASSERT_TRUE(key_into_play(game, XK_space));
    long after_first_level = e2e::resident_kb(pid);

    std::vector<long> level_kb;
    for (int level = 1; level <= 20; level++) {
        collect_an_egg(game, level);
        ASSERT_TRUE(key_to_picture(
            game, XK_i, level < 20 ? "menus/level" + std::to_string(level + 1) + ".mnu" : "menus/victory.mnu", 20000));
        level_kb.push_back(e2e::resident_kb(pid));
        if (level < 20) {
            ASSERT_TRUE(key_into_play(game, XK_space));
        }
    }
    ASSERT_TRUE(key_to_picture(game, XK_space, "menus/credits.mnu", 20000));
    ASSERT_TRUE(key_to_picture(game, XK_space, "menus/newmenu.mnu", 20000));

    std::vector<long> game_kb;
    for (int round = 0; round < 50; round++) {
        ASSERT_TRUE(key_to_picture(game, XK_n, "menus/level1.mnu", 20000));
        ASSERT_TRUE(key_into_play(game, XK_space));
        game_kb.push_back(e2e::resident_kb(pid));
        ASSERT_TRUE(key_to_picture(game, XK_q, "menus/newmenu.mnu", 20000));
    }

    ASSERT_TRUE(key_to_picture(game, XK_n, "menus/level1.mnu", 20000));
    ASSERT_TRUE(key_into_play(game, XK_space));
    std::vector<long> retry_kb;
    for (int retry = 0; retry < 200; retry++) {
        ASSERT_TRUE(key_to_picture(game, XK_l, "menus/lostlevel.mnu", 20000));
        ASSERT_TRUE(key_into_play(game, XK_r));
        if (retry % 10 == 9)
            retry_kb.push_back(e2e::resident_kb(pid));
    }
    ASSERT_TRUE(key_to_picture(game, XK_q, "menus/newmenu.mnu", 20000));
    game.key(XK_Escape);
    auto status = game.process->wait_for_exit(e2e::WAIT_MS);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(status->exited_with(0)) << status->describe();

    auto describe = [](const std::vector<long>& kb) {
        std::ostringstream out;
        for (long k : kb)
            out << k / 1024 << " ";
        return out.str() + "(MiB)";
    };
    std::printf("resident after level 1: %ld MiB\nat each level card: %s\nin each new game: %s\nevery 10 retries: %s\n",
                after_first_level / 1024, describe(level_kb).c_str(), describe(game_kb).c_str(),
                describe(retry_kb).c_str());
    // Level tracks differ in length by a few MiB; nothing may pile up level by level.
    const long LEVEL_BOUND_KB = 24 * 1024;
    const long REPEAT_BOUND_KB = 4 * 1024;
    for (long kb : level_kb)
        EXPECT_LE(kb, after_first_level + LEVEL_BOUND_KB) << describe(level_kb);
    // The first games still settle the allocator; from then on nothing may grow.
    for (size_t i = 4; i < game_kb.size(); i++)
        EXPECT_LE(game_kb[i], game_kb[4] + REPEAT_BOUND_KB) << "growth per new game: " << describe(game_kb);
    for (long kb : retry_kb)
        EXPECT_LE(kb, retry_kb[0] + REPEAT_BOUND_KB) << "growth per retry: " << describe(retry_kb);
    std::string errors = game.process->stderr_text();
    EXPECT_EQ(errors.find("Mesa: User error"), std::string::npos) << errors.substr(0, 2000);
}

// The file names of the game's own sources, as memcheck names them in stacks.
std::set<std::string> game_source_names()
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(EGGWALK_SOURCE_DIR "/src")) {
        if (entry.path().extension() == ".cpp")
            names.insert(entry.path().filename().string());
    }
    return names;
}

// Whether a loss record's block was allocated for the game's own code: the
// first caller of the allocator, past any picture and sound library frames
// (SDL allocates surfaces and chunks that the game must free), is the game's.
bool allocated_for_the_game(const std::string& record, const std::set<std::string>& sources)
{
    static const char* const MEDIA_LIBRARIES[] = {"libSDL", "libvorbis", "libogg"};
    std::istringstream lines(record);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.find(" by 0x") == std::string::npos)
            continue;
        for (const std::string& source : sources) {
            if (line.find("(" + source + ":") != std::string::npos)
                return true;
        }
        bool media = false;
        for (const char* library : MEDIA_LIBRARIES)
            media = media || line.find(library) != std::string::npos;
        if (!media)
            return false;
    }
    return false;
}

// Loss records of "definitely lost" blocks allocated for the game's own code.
std::vector<std::string> leaks_of_the_game(const std::string& log)
{
    std::set<std::string> sources = game_source_names();
    std::vector<std::string> leaks;
    std::istringstream in(log);
    std::string line, record;
    bool in_record = false;
    auto finish = [&] {
        if (allocated_for_the_game(record, sources))
            leaks.push_back(record);
        record.clear();
        in_record = false;
    };
    while (std::getline(in, line)) {
        if (line.find("are definitely lost in loss record") != std::string::npos) {
            in_record = true;
            record = line + "\n";
        } else if (in_record) {
            if (line.find(" at 0x") == std::string::npos && line.find(" by 0x") == std::string::npos)
                finish();
            else
                record += line + "\n";
        }
    }
    if (in_record)
        finish();
    return leaks;
}

TEST_F(LongPlay, MemcheckFindsNoDefiniteLeakOfTheGamesOwn)
{
    // valgrind is optional (a release or an architecture may lack it): then this check says so and steps aside.
    if (std::system("command -v valgrind >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "valgrind is not installed (Debian package valgrind): no memory check";
    std::string log = std::filesystem::temp_directory_path().string() + "/eggwalk-memcheck-" +
                      std::to_string(getpid()) + ".log";
    GameOptions options = e2e::with_audio_driver("dummy");
    options.data_dir = EGGWALK_DATA_DIR;
    options.env["LP_NUM_THREADS"] = "0";  // one rendering thread: memcheck runs threads one at a time anyway
    options.wrapper = {"valgrind", "--leak-check=full", "--num-callers=30", "--log-file=" + log};
    Game game(options);

    const int SLOW = 120000;  // everything runs some fifty times slower under memcheck
    ASSERT_TRUE(wait_for_game_mode(game, SLOW));
    ASSERT_NO_FATAL_FAILURE(wait_for_first_slide(game, SLOW));
    ASSERT_TRUE(key_to_picture(game, XK_space, "menus/newmenu.mnu", SLOW));
    ASSERT_TRUE(key_to_picture(game, XK_n, "menus/level1.mnu", SLOW));
    ASSERT_TRUE(key_into_play(game, XK_space, SLOW));
    collect_an_egg(game, 1);
    ASSERT_TRUE(key_to_picture(game, XK_i, "menus/level2.mnu", SLOW));
    ASSERT_TRUE(key_into_play(game, XK_space, SLOW));
    ASSERT_TRUE(key_to_picture(game, XK_l, "menus/lostlevel.mnu", SLOW));
    ASSERT_TRUE(key_into_play(game, XK_r, SLOW));
    ASSERT_TRUE(key_to_picture(game, XK_q, "menus/newmenu.mnu", SLOW));
    game.key(XK_Escape);
    auto status = game.process->wait_for_exit(SLOW);
    ASSERT_TRUE(status.has_value()) << "the game did not end under memcheck";
    EXPECT_TRUE(status->exited_with(0)) << status->describe();

    std::ifstream file(log);
    std::stringstream text;
    text << file.rdbuf();
    std::filesystem::remove(log);
    ASSERT_NE(text.str().find("LEAK SUMMARY"), std::string::npos) << "memcheck wrote no leak summary";
    std::vector<std::string> leaks = leaks_of_the_game(text.str());
    EXPECT_TRUE(leaks.empty()) << leaks.size() << " leaks of the game's own, the first:\n"
                               << (leaks.empty() ? "" : leaks[0]);
}

}  // namespace
