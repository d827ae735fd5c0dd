// level_check.h -- the rules a shipped level must pass to be winnable and fair
#pragma once

#include <string>
#include <vector>

#include "level/level_file.h"
#include "level_route.h"

// Route-time bounds. The ceiling leaves 15 % of the countdown for turning,
// dodging cats and fumbling keys; the floor keeps even the first level long
// enough that the countdown is part of the game and not a formality.
struct CheckLimits {
    double min_route_seconds = 20.0;
    double max_countdown_share = 0.85;
};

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
    bool passed() const { return problems.empty(); }
};

// Every rule on one parsed level file: one start, enclosed, honest egg count,
// every egg and charm reachable without touching a cat, route time in bounds.
LevelReport check_level(const LevelFile& level, const CheckLimits& limits = {});

// The fixed theme of level 1..20 (0 grass, 1 snow, 2 desert); -1 for other numbers.
int expected_theme(int level_number);
