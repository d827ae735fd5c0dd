// random.h -- the game's one random generator and the two sprite-animation rolls
#pragma once

#include <cstdint>

constexpr int GAME_RAND_MAX = 32767;
// The single-precision number nearest to 1/32767 (slightly below it).
constexpr float RAND_SCALE = 3.0518509447574615e-05f;

// Next value 0..32767 of a fixed linear congruential generator that is never
// seeded, so every run (on every platform) rolls the same animation values.
int game_rand();

// Back to the generator's start-up state.
void reset_random();

// Where the generator stands, and putting it back there: a picture drawn again
// without moving anything on (the pause) rolls nothing for good.
std::uint32_t random_position();
void set_random_position(std::uint32_t position);

// Frames of extra pause on an egg or power-up's first frame: 200..2299.
int roll_pause();

// A starting frame 0..n-1.
int roll_frame(int n);

// The same two formulas on a given raw value r (0..32767).
int pause_for(int r);
int frame_for(int r, int n);
