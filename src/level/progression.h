// progression.h -- the twenty levels in order, each with its music
#pragma once

constexpr int LEVEL_COUNT = 20;

struct LevelEntry {
    const char* level_file;
    const char* music_file;
};

// Level 1 is LEVEL_TABLE[0].
extern const LevelEntry LEVEL_TABLE[LEVEL_COUNT];

// Where the game is in its walk through the levels; lives for the whole run.
struct Progression {
    int level_number = 0;          // 1..20 while a level is loaded, 21 after the last
    bool all_levels_done = false;  // set when level 20 is left
};

extern Progression progression;

// Level 1 with its music; the music starts before the level is read.
void new_game();
// The next level, read before its music starts; nothing is loaded past level 20.
void advance_level();
// The current level again, from its file, with its music restarted.
void retry_level();
