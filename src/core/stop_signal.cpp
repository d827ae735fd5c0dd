// stop_signal.cpp -- Ctrl+C, SIGTERM and SIGHUP, acted on promptly wherever the game is
#include "core/stop_signal.h"

#include <csignal>
#include <initializer_list>

namespace {

// The signal that asked the game to stop, and what to do before stopping.
struct StopSignalState {
    volatile std::sig_atomic_t pending = 0;
    void (*before_stop)() = nullptr;
};

StopSignalState stop_signal_state;

// Only notes the signal: leaving game mode talks to the X server, which is not
// safe inside a signal handler.
void note_stop_signal(int signal_number)
{
    stop_signal_state.pending = signal_number;
}

}  // namespace

void catch_stop_signals(void (*before_stop)())
{
    stop_signal_state.before_stop = before_stop;
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP})
        std::signal(signal_number, note_stop_signal);
}

void stop_if_signalled()
{
    int signal_number = stop_signal_state.pending;
    if (signal_number == 0)
        return;
    if (stop_signal_state.before_stop != nullptr)
        stop_signal_state.before_stop();
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}
