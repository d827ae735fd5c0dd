// game_process.h -- runs the real game (or any program) as a child of an end-to-end test and owns it until it ends
#pragma once

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace eggwalk_test {

// How a child process ended.
struct ExitStatus {
    bool signalled = false; // killed by a signal rather than exiting
    int code = 0;           // exit code, or the signal number when signalled

    bool exited_with(int expected) const { return !signalled && code == expected; }
    bool killed_by(int signal) const { return signalled && code == signal; }
    std::string describe() const; // "exit 3" or "signal 15 (Terminated)", for failure messages
};

struct ProcessSpec {
    ProcessSpec(std::vector<std::string> argv_, std::string working_dir_ = {},
                std::map<std::string, std::string> env_ = {})
        : argv(std::move(argv_)), working_dir(std::move(working_dir_)), env(std::move(env_))
    {
    }

    std::vector<std::string> argv;          // argv[0] is the program; looked up on PATH when it has no '/'
    std::string working_dir;                // empty: the test's own working directory
    std::map<std::string, std::string> env; // added to (and overriding) the test's environment
};

// Starts the program straight away, without a shell in between; stdin is
// /dev/null, stdout and stderr go to files in a private temporary folder. The
// child is killed outright if the test process dies, so no game outlives its
// test. The destructor stops a child that is still running (SIGTERM, then
// SIGKILL after a bounded wait) and removes the output files.
class GameProcess {
public:
    // Throws std::runtime_error with the reason when the program cannot be started.
    explicit GameProcess(ProcessSpec spec);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    pid_t pid() const { return pid_; }
    bool is_running();

    // The exit status once the child has ended, or nothing if it is still
    // running after `timeout_ms` (0: just look).
    std::optional<ExitStatus> wait_for_exit(int timeout_ms);

    // SIGTERM; SIGKILL if it is still running after `grace_ms`. Returns how it ended.
    ExitStatus stop(int grace_ms = 2000);

    // Everything the child has written so far.
    std::string stdout_text() const;
    std::string stderr_text() const;
    const std::string& stdout_path() const { return stdout_path_; }
    const std::string& stderr_path() const { return stderr_path_; }

private:
    bool reap(int options);

    pid_t pid_ = -1;
    std::optional<ExitStatus> status_;
    std::string output_dir_;
    std::string stdout_path_;
    std::string stderr_path_;
};

} // namespace eggwalk_test
