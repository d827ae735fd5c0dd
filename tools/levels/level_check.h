// level_check.h -- the rules a shipped level must pass to be winnable and fair
#pragma once

#include <string>
#include <vector>

#include "level/level_file.h"
#include "level_route.h"
#include "level_walk.h"

// Route-time bounds. The ceiling leaves 15 % of the countdown for turning,
// dodging cats and fumbling keys; the floor keeps even the first level long
// enough that the countdown is part of the game and not a formality.
struct CheckLimits {
    double min_route_seconds = 20.0;
    double max_countdown_share = 0.85;
    // A person's walk without charms, as a share of the countdown, rises
    // evenly from the first level's target to the last one's; each level may
    // lie a little below or above its target, never above the cap.
    double first_level_share = 0.20;
    double last_level_share = 0.70;
    double below_target = 0.07;
    double above_target = 0.05;
    double max_keyboard_share = 0.72;
    // With charms, a walk this many times slower than the good one still
    // finishes inside the countdown.
    double clumsy_factor = 1.5;
};

// The keyboard share level n of 20 aims at.
double target_share(int level_number, const CheckLimits& limits = {});

struct LevelReport {
    std::vector<std::string> problems;  // empty when the level passes
    int egg_cells = 0;
    int declared_eggs = 0;
    int cats = 0;
    int speed_charms = 0;
    int time_charms = 0;
    Route route;                 // start through every egg, cats avoided
    double route_seconds = 0;
    double countdown_share = 0;  // route seconds over the 181 s countdown
    KeyboardWalk walk;             // a person at the keyboard, no charms
    KeyboardWalk walk_with_charms; // the same with the charms worth fetching
    double keyboard_share = 0;     // walk over the countdown
    double with_charms_share = 0;  // countdown the charm walk uses, over the countdown
    bool passed() const { return problems.empty(); }
};

// Every rule on one parsed level file: one start, enclosed, honest egg count,
// every egg and charm reachable without touching a cat, route time in bounds.
// Given its level number (1..20), the keyboard walk must also meet that
// level's target, and with charms leave time in hand for a clumsy walk.
LevelReport check_level(const LevelFile& level, const CheckLimits& limits = {}, int level_number = 0);

// The fixed theme of level 1..20 (0 grass, 1 snow, 2 desert); -1 for other numbers.
int expected_theme(int level_number);
