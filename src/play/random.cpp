// random.cpp -- the game's one random generator and the two sprite-animation rolls
#include "play/random.h"

#include <cstdint>

namespace {

constexpr std::uint32_t RAND_START = 1;
std::uint32_t rand_state = RAND_START;

}  // namespace

int game_rand()
{
    // The arithmetic wraps modulo 2^32, and bits 16 to 30 are returned. From state 1 the first
    // call leaves state 2745024 and returns 41.
    rand_state = rand_state * 214013u + 2531011u;
    return (int)((rand_state >> 16) & 0x7FFF);
}

void reset_random()
{
    rand_state = RAND_START;
}

std::uint32_t random_position()
{
    return rand_state;
}

void set_random_position(std::uint32_t position)
{
    rand_state = position;
}

int pause_for(int r)
{
    return (int)((double)r * (double)RAND_SCALE * 2100.0 + 200.0);
}

int frame_for(int r, int n)
{
    // Truncation keeps every result below n: r = 32767 and n = 6 give just under 6, so 5.
    return (int)((double)r * (double)RAND_SCALE * (double)n);
}

int roll_pause()
{
    return pause_for(game_rand());
}

int roll_frame(int n)
{
    return frame_for(game_rand(), n);
}
