// stop_signal.h -- Ctrl+C, SIGTERM and SIGHUP, acted on promptly wherever the game is
#pragma once

// Catches SIGINT, SIGTERM and SIGHUP. A signal only notes itself; the game acts
// on it at its next stop_if_signalled(): it runs before_stop (which puts the
// desktop's mode back) and then ends by that same signal.
void catch_stop_signals(void (*before_stop)());

// Ends the process as above when a stop signal has arrived. Called by the main
// loop's timer and between the steps of long work (each picture loaded, each
// block of a sound file decoded), so a stop is never held up by a level change
// or a slow start-up.
void stop_if_signalled();
