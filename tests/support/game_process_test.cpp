// game_process_test.cpp -- starting, watching and stopping child processes the way end-to-end tests start the game
#include "game_process.h"
#include "wait_until.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>

namespace {

using namespace eggwalk_test;

// cat prints nothing and ends at once because stdin is /dev/null. The printf case shows that
// "$HOME;*" arrives unexpanded.
TEST(GameProcess, PassesArgumentsDirectoryAndEnvironmentAndCapturesOutput)
{
    const struct {
        const char* name;
        ProcessSpec spec;
        ExitStatus status;
        std::string out, err;
    } cases[] = {
        {"exit code and both streams; stdin is empty",
         {{"sh", "-c", "cat; echo out; echo err >&2; exit 3"}},
         {false, 3},
         "out\n",
         "err\n"},
        {"working directory and extra variable",
         {{"sh", "-c", "pwd; echo \"$EGGWALK_PROBE_VAR\""}, "/usr", {{"EGGWALK_PROBE_VAR", "eggs"}}},
         {false, 0},
         "/usr\neggs\n",
         ""},
        {"extra variable overrides an inherited one",
         {{"sh", "-c", "echo \"$HOME\""}, "", {{"HOME", "/nowhere"}}},
         {false, 0},
         "/nowhere\n",
         ""},
        {"arguments reach the program verbatim, no shell in between",
         {{"printf", "%s|", "a b", "$HOME;*"}},
         {false, 0},
         "a b|$HOME;*|",
         ""},
        {"death by signal", {{"sh", "-c", "kill -9 $$"}}, {true, SIGKILL}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameProcess child(c.spec);
        // A 5 s limit turns a hung child into a fatal failure instead of a hang.
        const auto status = child.wait_for_exit(5000);
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(status->signalled, c.status.signalled) << status->describe();
        EXPECT_EQ(status->code, c.status.code) << status->describe();
        EXPECT_FALSE(child.is_running());
        EXPECT_EQ(child.stdout_text(), c.out);
        EXPECT_EQ(child.stderr_text(), c.err);
    }
}

// Each reason comes from a different path: "not found" from the PATH search before fork, "No such
// file" and "Permission denied" from execve's errno sent through the pipe, and the folder name
// from the chdir failure message.
TEST(GameProcess, ProgramThatCannotStartThrowsWithTheReason)
{
    const struct {
        ProcessSpec spec;
        const char* reason;
    } cases[] = {
        {{{"eggwalk-no-such-program"}}, "not found"},
        {{{"/nonexistent/eggwalk"}}, "No such file"},
        {{{"/"}}, "Permission denied"}, // a folder
        {{{"true"}, "/nonexistent-folder"}, "/nonexistent-folder"},
    };
    for (const auto& c : cases) {
        try {
            GameProcess child(c.spec);
            ADD_FAILURE() << "started " << c.spec.argv[0];
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
    }
}

TEST(GameProcess, WaitTimesOutOnARunningChildAndStopEndsIt)
{
    GameProcess child({{"sleep", "30"}});
    EXPECT_FALSE(child.wait_for_exit(50).has_value());
    EXPECT_TRUE(child.is_running());
    // sleep does not catch TERM, so the first signal from stop ends it.
    EXPECT_TRUE(child.stop().killed_by(SIGTERM));
    EXPECT_FALSE(child.is_running());
}

TEST(GameProcess, StopKillsAChildThatIgnoresTerm)
{
    GameProcess child({{"sh", "-c", "trap '' TERM; echo ready; while :; do sleep 0.05; done"}});
    // Waiting for "ready" makes sure the trap is installed before stop sends TERM. The 200 ms
    // grace then runs out, and SIGKILL follows.
    ASSERT_TRUE(wait_until([&] { return child.stdout_text() == "ready\n"; }, 5000));
    EXPECT_TRUE(child.stop(200).killed_by(SIGKILL));
}

TEST(GameProcess, DestructorEndsTheChildAndRemovesItsOutput)
{
    pid_t pid = 0;
    std::string out_path;
    {
        GameProcess child({{"sleep", "30"}});
        pid = child.pid();
        out_path = child.stdout_path();
        ASSERT_TRUE(std::filesystem::exists(out_path));
    }
    // ESRCH shows the child was both ended and reaped; a zombie would still accept kill(pid, 0).
    EXPECT_EQ(kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
    EXPECT_FALSE(std::filesystem::exists(out_path));
}

} // namespace
