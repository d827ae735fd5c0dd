// countdown.cpp -- the level's three-minute countdown on the game's millisecond clock
#include "level/countdown.h"

#include "core/clock.h"

int level_deadline = 0;

void start_countdown()
{
    level_deadline = game_clock_ms() + COUNTDOWN_MS;
}

int seconds_left()
{
    return (level_deadline - game_clock_ms()) / 1000;
}

void add_seconds(int n)
{
    level_deadline += n * 1000;
}

void end_countdown()
{
    level_deadline = game_clock_ms();
}
