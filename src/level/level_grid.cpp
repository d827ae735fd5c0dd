// level_grid.cpp -- owns the level record; maps world offsets to cells
#include "level/level_grid.h"

LevelState level_state;

void reset_level_state()
{
    level_state = LevelState{};
    clear_grid();
}

void clear_grid()
{
    for (int& cell : level_state.grid.cells)
        cell = CELL_GROUND;
}

Offset find_start_offset(const LevelGrid& grid)
{
    for (int column = 0; column < GRID_COLUMNS; column++) {
        for (int row = 0; row < GRID_ROWS; row++) {
            if (grid.cells[row * GRID_COLUMNS + column] == CELL_START)
                return {START_CELL_SCREEN_X - CELL_WIDTH * column, START_CELL_SCREEN_Y - CELL_HEIGHT * row};
        }
    }
    return {START_CELL_SCREEN_X, START_CELL_SCREEN_Y};
}

void find_start()
{
    level_state.start_offset = find_start_offset(level_state.grid);
}

int* cell_at(int x, int y)
{
    // Both divisions truncate toward zero, so the reference point still reads
    // column 0 (row 0) up to 99 (79) pixels beyond the map's left (bottom) edge.
    int column = (PLAYER_REF_X - x) / CELL_WIDTH;
    int row = (PLAYER_REF_Y - y) / CELL_HEIGHT;
    if (column < 0 || column >= GRID_COLUMNS || row < 0 || row >= GRID_ROWS)
        return nullptr;
    return &level_state.grid.cells[row * GRID_COLUMNS + column];
}

bool is_blocked(int x, int y)
{
    const int* cell = cell_at(x, y);
    return cell == nullptr || is_blocking_code(*cell);
}
