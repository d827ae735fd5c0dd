// level_walk.h -- a person's walk at a keyboard: held arrow keys, auto-repeat, turns and charms
#pragma once

#include <vector>

#include "level/level_grid.h"
#include "level_route.h"
#include "play/pickups.h"
#include "play/player.h"

// The X server's default auto-repeat: the first step comes at once, the second
// after the delay, then one step per interval (25 a second).
struct KeyboardTiming {
    double repeat_delay_s = 0.660;
    double repeat_interval_s = 0.040;
};

// Seconds an ideal walk takes: every key event at the auto-repeat's rate, at
// the player's speed from the start of a level.
double ideal_seconds(const Walk& walk, const KeyboardTiming& timing = {});

// When, after the key went down, the n-th step of a held key comes (n from 1).
double step_time(int n, const KeyboardTiming& timing = {});
// What a straight run of `steps` key events costs a person: the time to its
// last step plus one interval to let go and press the next key.
double run_seconds(int steps, const KeyboardTiming& timing = {});

enum class Heading { LEFT, UP, RIGHT, DOWN };
const char* heading_word(Heading heading);

// One arrow key held down for `steps` key events of `step_pixels` each (the
// step length when the run begins; a speed charm met on the way lengthens the
// rest of the run).
struct KeyRun {
    Heading heading;
    int steps;
    int step_pixels;
};

// A walk from the start through every egg, timed at the keyboard. Runs aim at
// the middle of the cell where they turn, so each turn has most of a cell of
// slack either way; the last run stops at the step that takes the last egg.
struct KeyboardWalk {
    bool reachable = false;
    std::vector<GridCell> stops;  // eggs and the charms fetched on purpose, in walking order
    std::vector<GridCell> cells;  // every cell entered, start first
    std::vector<KeyRun> runs;
    int speed_charms = 0;         // taken, on purpose or in passing
    int time_charms = 0;
    double walk_seconds = 0;      // from the first key down to the last egg
    // Seconds of the countdown the walk uses: time charms give theirs back.
    double countdown_seconds() const { return walk_seconds - (double)TIME_CHARM_SECONDS * time_charms; }
};

// The walk without charms: charm cells are stepped round like walls, so the
// steps keep the level's starting length from start to end (this is the walk the play-test keys in).
KeyboardWalk plan_walk_without_charms(const LevelGrid& grid, GridCell start, const std::vector<GridCell>& eggs,
                                      const KeyboardTiming& timing = {});

// The quickest walk found when charms may be fetched: every choice of charms to
// fetch is tried, and charms on the way are taken too.
KeyboardWalk plan_walk_with_charms(const LevelGrid& grid, GridCell start, const std::vector<GridCell>& eggs,
                                   const KeyboardTiming& timing = {});

// Times a given cell path (start first, side-by-side cells) as held keys,
// taking eggs and charms as the game does, and ending at the last egg.
KeyboardWalk time_cell_path(const LevelGrid& grid, const std::vector<GridCell>& cells, const KeyboardTiming& timing = {});
