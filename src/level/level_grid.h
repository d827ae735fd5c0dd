// level_grid.h -- the 64 x 48 map of cell codes and the one mapping from scroll position to cell
#pragma once

#include "media/cell_size.h"

constexpr int GRID_COLUMNS = 64;
constexpr int GRID_ROWS = 48;
constexpr int GRID_CELLS = GRID_COLUMNS * GRID_ROWS;

// The player's fixed reference point on the screen; the map scrolls under it.
constexpr int PLAYER_REF_X = 380;
constexpr int PLAYER_REF_Y = 280;
// Screen position of the start cell's lower-left corner once a level begins.
constexpr int START_CELL_SCREEN_X = 312;
constexpr int START_CELL_SCREEN_Y = 250;

enum CellCode : int {
    CELL_GROUND = 0,
    CELL_PROWLER = 1,       // codes 1 to 4 are all prowlers
    CELL_PROWLER_LAST = 4,
    CELL_TREE = 5,
    CELL_ROCK = 6,
    CELL_WATER = 7,
    CELL_EGG = 8,
    CELL_START = 9,
    CELL_SPEED = 10,
    CELL_TIME = 11,
};

inline bool is_prowler_code(int code) { return code >= CELL_PROWLER && code <= CELL_PROWLER_LAST; }
inline bool is_blocking_code(int code) { return code == CELL_TREE || code == CELL_ROCK || code == CELL_WATER; }

struct Offset {
    int x = 0;  // pixels
    int y = 0;  // pixels
    bool operator==(const Offset&) const = default;
};

// Cell (c, r) is element r * GRID_COLUMNS + c; row 0 is the bottom row on screen.
struct LevelGrid {
    int cells[GRID_CELLS];
};

// The level being played. Overwritten by every level read; lives for the whole run.
struct LevelState {
    LevelGrid grid;
    int level_theme;      // Theme of the level file
    int eggs_left;        // eggs still to collect
    Offset start_offset;  // world_offset that puts the start cell under the player
    Offset world_offset;  // screen position of the lower-left corner of cell (0, 0)
};

extern LevelState level_state;

// Puts the level record back to its start-up values (an empty map at the origin).
void reset_level_state();

// Sets every cell of the grid to CELL_GROUND.
void clear_grid();

// Start offset for a grid: the first CELL_START scanning columns 0..63, rows 0..47
// within each column; column 0, row 0 when the map has none.
Offset find_start_offset(const LevelGrid& grid);

// Sets level_state.start_offset from the current grid.
void find_start();

// The cell under the reference point for a world offset, or nullptr when the
// reference point lies outside the map. Callers may overwrite the cell.
int* cell_at(int x, int y);

// True when the cell under the reference point blocks; outside the map always blocks.
bool is_blocked(int x, int y);
