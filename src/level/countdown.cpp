// countdown.cpp -- the level's three-minute countdown on the game's millisecond clock
#include "level/countdown.h"

#include "core/clock.h"

int level_deadline = 0;

namespace {

// Whether the pause holds the countdown, and the clock time it holds it at.
struct CountdownHold {
    bool held = false;
    int held_at_ms = 0;
};

CountdownHold countdown_hold;

// The clock as the countdown sees it: standing still while held.
int countdown_clock_ms()
{
    return countdown_hold.held ? countdown_hold.held_at_ms : game_clock_ms();
}

}  // namespace

void start_countdown()
{
    countdown_hold = CountdownHold{};
    level_deadline = game_clock_ms() + COUNTDOWN_MS;
}

int seconds_left()
{
    return (level_deadline - countdown_clock_ms()) / 1000;
}

void add_seconds(int n)
{
    level_deadline += n * 1000;
}

void end_countdown()
{
    level_deadline = countdown_clock_ms();
}

void hold_countdown()
{
    if (countdown_hold.held)
        return;
    countdown_hold = {true, game_clock_ms()};
}

void release_countdown()
{
    if (!countdown_hold.held)
        return;
    level_deadline += game_clock_ms() - countdown_hold.held_at_ms;
    countdown_hold = CountdownHold{};
}

bool countdown_held()
{
    return countdown_hold.held;
}
