// game_process.cpp -- runs the real game (or any program) as a child of an end-to-end test
#include "game_process.h"

#include "wait_until.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

// The parent's environment, copied by merged_environment.
extern char** environ;

namespace eggwalk_test {

namespace {

std::string signal_name(int signal)
{
    const char* name = strsignal(signal);
    // Falls back to "unknown" when strsignal gives null.
    return name ? name : "unknown";
}

// Resolved before fork, so the child only makes async-signal-safe calls.
std::string find_program(const std::string& name)
{
    if (name.empty())
        throw std::runtime_error("GameProcess: empty program name");
    // A name containing '/' is used as given, without checking that it exists. A bad path then
    // fails in execve and comes back through the report pipe, e.g. "/nonexistent/eggwalk" gives
    // "No such file".
    if (name.find('/') != std::string::npos)
        return name;
    const char* path = std::getenv("PATH");
    // An unset PATH falls back to "/usr/bin:/bin", and an empty entry, as in "a::b", means the
    // current directory. The first executable candidate wins.
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        const std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    throw std::runtime_error("GameProcess: cannot start '" + name + "': not found on PATH");
}

std::vector<std::string> merged_environment(const std::map<std::string, std::string>& extra)
{
    std::vector<std::string> result;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        // Inherited entries whose name is overridden are dropped before the extras are appended.
        // For example, HOME=/nowhere replaces the inherited HOME instead of adding a second HOME.
        if (!extra.contains(text.substr(0, text.find('='))))
            result.push_back(text);
    }
    for (const auto& [name, value] : extra)
        result.push_back(name + "=" + value);
    return result;
}

// The pointers point into the strings, so they are valid only while that vector lives unchanged.
// The trailing nullptr ends the list, as execve needs.
std::vector<char*> pointers_to(std::vector<std::string>& strings)
{
    std::vector<char*> result;
    for (auto& s : strings)
        result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// In the child between fork and exec: report errno through the pipe and vanish.
[[noreturn]] void fail_in_child(int report_fd)
{
    // errno is saved first because write may change it. _exit skips atexit handlers and stdio
    // flushing, which are not async-signal-safe after fork.
    const int error = errno;
    [[maybe_unused]] const auto written = write(report_fd, &error, sizeof error);
    _exit(127);
}

} // namespace

std::string ExitStatus::describe() const
{
    return signalled ? "signal " + std::to_string(code) + " (" + signal_name(code) + ")" : "exit " + std::to_string(code);
}

GameProcess::GameProcess(ProcessSpec spec)
{
    const std::string program = find_program(spec.argv.empty() ? std::string() : spec.argv.front());
    std::vector<std::string> env_strings = merged_environment(spec.env);
    std::vector<char*> argv = pointers_to(spec.argv);
    std::vector<char*> envp = pointers_to(env_strings);

    const char* tmp = std::getenv("TMPDIR");
    // mkdtemp replaces the XXXXXX in place, so it needs the string's writable buffer.
    std::string dir_template = std::string(tmp && *tmp ? tmp : "/tmp") + "/eggwalk-process-XXXXXX";
    if (!mkdtemp(dir_template.data()))
        throw std::runtime_error("GameProcess: cannot make a folder for output: " + std::string(strerror(errno)));
    output_dir_ = dir_template;
    stdout_path_ = output_dir_ + "/stdout.txt";
    stderr_path_ = output_dir_ + "/stderr.txt";

    // Every descriptor is O_CLOEXEC. dup2 onto 0, 1 and 2 clears that flag on the copies, so after
    // exec only the standard streams remain, and the report pipe's write end closes on a
    // successful exec.
    const int out_fd = open(stdout_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int err_fd = open(stderr_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int null_fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    int report[2] = {-1, -1};
    const bool opened = out_fd >= 0 && err_fd >= 0 && null_fd >= 0 && pipe2(report, O_CLOEXEC) == 0;
    const pid_t parent = getpid();
    // If any open or pipe2 fails, there is no fork; child is -1 and errno still holds that
    // failure.
    const pid_t child = opened ? fork() : -1;
    if (child == 0) {
        // Die with the test, so a crashed or timed-out test leaves no game on the display.
        if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent)
            _exit(127);
        if (dup2(null_fd, 0) < 0 || dup2(out_fd, 1) < 0 || dup2(err_fd, 2) < 0)
            fail_in_child(report[1]);
        if (!spec.working_dir.empty() && chdir(spec.working_dir.c_str()) != 0)
            fail_in_child(report[1]);
        execve(program.c_str(), argv.data(), envp.data());
        fail_in_child(report[1]);
    }
    // errno is captured before the close calls below can change it.
    const int start_error = child < 0 ? errno : 0;
    // The parent must close its own write end, or the read below would never see end-of-file.
    for (int fd : {out_fd, err_fd, null_fd, report[1]})
        if (fd >= 0)
            close(fd);
    if (child < 0) {
        if (report[0] >= 0)
            close(report[0]);
        std::filesystem::remove_all(output_dir_);
        throw std::runtime_error("GameProcess: cannot start '" + program + "': " + strerror(start_error));
    }

    // The pipe closes on a successful exec; otherwise it carries the child's errno.
    int child_error = 0;
    ssize_t got;
    // The read returns 0 at end-of-file after a successful exec, or sizeof(int) when the child
    // reported an errno.
    do
        got = read(report[0], &child_error, sizeof child_error);
    while (got < 0 && errno == EINTR);
    close(report[0]);
    pid_ = child;
    if (got == static_cast<ssize_t>(sizeof child_error)) {
        // pid_ is already set so reap can work; reap(0) collects the child that called _exit(127),
        // leaving no zombie.
        reap(0);
        std::filesystem::remove_all(output_dir_);
        const std::string where = spec.working_dir.empty() ? "" : " in '" + spec.working_dir + "'";
        throw std::runtime_error("GameProcess: cannot start '" + program + "'" + where + ": " + strerror(child_error));
    }
}

GameProcess::~GameProcess()
{
    // Only a child that has not been reaped is stopped. remove_all uses an error_code so the
    // destructor never throws.
    if (pid_ > 0 && !status_)
        stop();
    std::error_code ignored;
    std::filesystem::remove_all(output_dir_, ignored);
}

bool GameProcess::reap(int options)
{
    // The status is cached; once the child is reaped, waitpid is never called on that pid again.
    // With WNOHANG, waitpid returns 0 for a running child, which gives false here.
    if (status_)
        return true;
    int raw = 0;
    pid_t done;
    do
        done = waitpid(pid_, &raw, options);
    while (done < 0 && errno == EINTR);
    if (done != pid_)
        return false;
    status_ = WIFSIGNALED(raw) ? ExitStatus{true, WTERMSIG(raw)} : ExitStatus{false, WEXITSTATUS(raw)};
    return true;
}

bool GameProcess::is_running()
{
    return !reap(WNOHANG);
}

std::optional<ExitStatus> GameProcess::wait_for_exit(int timeout_ms)
{
    // On timeout status_ is still empty, so the caller gets nothing.
    wait_until([this] { return reap(WNOHANG); }, timeout_ms, 5);
    return status_;
}

ExitStatus GameProcess::stop(int grace_ms)
{
    // A child that has already ended is not signalled. After SIGKILL, reap(0) blocks, because
    // SIGKILL cannot be ignored. status_ is always set by the return.
    if (!reap(WNOHANG)) {
        kill(pid_, SIGTERM);
        if (!wait_for_exit(grace_ms)) {
            kill(pid_, SIGKILL);
            reap(0);
        }
    }
    return *status_;
}

std::string GameProcess::stdout_text() const
{
    return read_file(stdout_path_);
}

std::string GameProcess::stderr_text() const
{
    return read_file(stderr_path_);
}

} // namespace eggwalk_test
