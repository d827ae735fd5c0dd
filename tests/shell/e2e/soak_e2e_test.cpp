// Long play on the real game and its real data: memory stays flat over levels,
// retries and new games, OpenGL reports no error, and memcheck finds no leak of
// the game's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_game.h"

namespace {

using e2e::Game;
using e2e::GameOptions;
using e2e::PictureMatcher;
using e2e::wait_for_game_mode;

class LongPlay : public testing::Test {
protected:
    PictureMatcher banner{EGGWALK_DATA_DIR, "sprites/grass/banner/grassBanner.xqd", PictureMatcher::BANNER};

    bool wait_for_play(const Game& game, bool playing, int timeout_ms = 20000)
    {
        return eggwalk_test::wait_until([&] { return banner.on_screen(game) == playing; }, timeout_ms, 20);
    }
    // Types a key and waits for a full-screen picture of the game's data.
    void key_to_picture(const Game& game, KeySym key, const std::string& picture, int timeout_ms)
    {
        PictureMatcher matcher(EGGWALK_DATA_DIR, picture, PictureMatcher::SCREEN);
        game.key(key);
        ASSERT_TRUE(eggwalk_test::wait_until([&] { return matcher.on_screen(game); }, timeout_ms, 50))
            << "key " << key << " did not show " << picture;
    }
    // Leaves a picture screen for play with a key.
    void key_into_play(const Game& game, KeySym key, int timeout_ms = 20000)
    {
        game.key(key);
        ASSERT_TRUE(wait_for_play(game, true, timeout_ms)) << "key " << key << " did not lead into play";
    }
    // Walks a square, collecting what lies on it; a prowler met on the way is
    // survived by retrying the level.
    void walk_about(const Game& game, int steps)
    {
        for (KeySym key : {XK_Right, XK_Up, XK_Left, XK_Down})
            game.keys(key, steps);
        if (!wait_for_play(game, true, 300))
            key_into_play(game, XK_r);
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

    key_to_picture(game, XK_space, "menus/newmenu.mnu", 20000);
    key_to_picture(game, XK_n, "menus/level1.mnu", 20000);
    key_into_play(game, XK_space);
    walk_about(game, 20);
    long after_first_level = e2e::resident_kb(pid);

    std::vector<long> level_kb;
    for (int level = 1; level <= 20; level++) {
        walk_about(game, 15);
        key_to_picture(game, XK_i, level < 20 ? "menus/level" + std::to_string(level + 1) + ".mnu" : "menus/victory.mnu",
                       20000);
        level_kb.push_back(e2e::resident_kb(pid));
        if (level < 20)
            key_into_play(game, XK_space);
    }
    key_to_picture(game, XK_space, "menus/credits.mnu", 20000);
    key_to_picture(game, XK_space, "menus/newmenu.mnu", 20000);

    std::vector<long> game_kb;
    for (int round = 0; round < 50; round++) {
        key_to_picture(game, XK_n, "menus/level1.mnu", 20000);
        key_into_play(game, XK_space);
        game_kb.push_back(e2e::resident_kb(pid));
        key_to_picture(game, XK_q, "menus/newmenu.mnu", 20000);
    }

    key_to_picture(game, XK_n, "menus/level1.mnu", 20000);
    key_into_play(game, XK_space);
    std::vector<long> retry_kb;
    for (int retry = 0; retry < 200; retry++) {
        key_to_picture(game, XK_l, "menus/lostlevel.mnu", 20000);
        key_into_play(game, XK_r);
        if (retry % 10 == 9)
            retry_kb.push_back(e2e::resident_kb(pid));
    }
    key_to_picture(game, XK_q, "menus/newmenu.mnu", 20000);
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
    std::string log = std::filesystem::temp_directory_path().string() + "/eggwalk-memcheck-" +
                      std::to_string(getpid()) + ".log";
    GameOptions options = e2e::with_audio_driver("dummy");
    options.data_dir = EGGWALK_DATA_DIR;
    options.env["LP_NUM_THREADS"] = "0";  // one rendering thread: memcheck runs threads one at a time anyway
    options.wrapper = {"valgrind", "--leak-check=full", "--num-callers=30", "--log-file=" + log};
    Game game(options);

    const int SLOW = 120000;  // everything runs some fifty times slower under memcheck
    ASSERT_TRUE(wait_for_game_mode(game, SLOW));
    key_to_picture(game, XK_space, "menus/newmenu.mnu", SLOW);
    key_to_picture(game, XK_n, "menus/level1.mnu", SLOW);
    key_into_play(game, XK_space, SLOW);
    game.keys(XK_Right, 10);
    key_to_picture(game, XK_i, "menus/level2.mnu", SLOW);
    key_into_play(game, XK_space, SLOW);
    key_to_picture(game, XK_l, "menus/lostlevel.mnu", SLOW);
    key_into_play(game, XK_r, SLOW);
    key_to_picture(game, XK_q, "menus/newmenu.mnu", SLOW);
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
