// play_frame.cpp -- one picture of play: the map, its sprites, the HUD, the player; then the level's end
#include "play/play_frame.h"

#include <GL/gl.h>

#include "level/countdown.h"
#include "level/hud.h"
#include "level/level_grid.h"
#include "level/progression.h"
#include "level/themes.h"
#include "media/pixel_block.h"
#include "media/screen_size.h"
#include "media/sprite.h"
#include "play/cell_sprites.h"
#include "play/player.h"
#include "play/random.h"
#include "shell/glut_bridge.h"
#include "shell/screens.h"

namespace {

// Whether cells off the screen skip their drawing calls; lives for the whole run.
bool offscreen_cell_skip = true;

// The cell's sprite over its terrain. An off-screen cell is not drawn, but
// takes the same animation step and pause roll as a drawn one.
void draw_cell_sprite(int code, bool on_screen)
{
    switch (code) {
    case CELL_EGG:
        cell_sprites.egg_anim.pause = roll_pause();
        on_screen ? draw_egg() : step_egg_offscreen();
        break;
    case CELL_PROWLER:
    case CELL_PROWLER + 1:
    case CELL_PROWLER + 2:
    case CELL_PROWLER_LAST:
        on_screen ? draw_prowler() : step_prowler_offscreen();
        break;
    case CELL_SPEED:
        on_screen ? draw_speed_powerup() : step_speed_powerup_offscreen();
        break;
    case CELL_TIME:
        on_screen ? draw_time_powerup() : step_time_powerup_offscreen();
        break;
    default:
        break;
    }
}

bool cell_off_screen(int left, int bottom)
{
    return left >= SCREEN_WIDTH || left + CELL_WIDTH <= 0 || bottom >= SCREEN_HEIGHT || bottom + CELL_HEIGHT <= 0;
}

void draw_map()
{
    const Offset& offset = level_state.world_offset;
    float row_y = 0;
    for (int row = 0; row < GRID_ROWS; row++, row_y += CELL_HEIGHT) {
        float column_x = 0;
        for (int column = 0; column < GRID_COLUMNS; column++, column_x += CELL_WIDTH) {
            int code = level_state.grid.cells[row * GRID_COLUMNS + column];
            if (offscreen_cell_skip &&
                cell_off_screen(offset.x + CELL_WIDTH * column, offset.y + CELL_HEIGHT * row)) {
                draw_cell_sprite(code, false);
                continue;
            }
            glPushMatrix();
            glTranslatef((float)offset.x, (float)offset.y, 0);
            glBindTexture(GL_TEXTURE_2D, terrain_texture_for(code));
            glTranslatef(column_x, row_y, 0);
            draw_cell_quad();
            draw_cell_sprite(code, true);
            glPopMatrix();
        }
    }
}

void draw_hud()
{
    glRasterPos2i(0, 0);
    draw_pixel_block(theme_state.banner_image);
    draw_number(HUD_EGGS_X, HUD_Y, level_state.eggs_left);
    draw_clock(HUD_CLOCK_X, HUD_Y, seconds_left());
}

// The level is won once no declared egg is left; "or fewer" keeps a map with
// more eggs than its file declares from becoming unwinnable.
bool level_complete()
{
    return level_state.eggs_left <= 0;
}

}  // namespace

void set_offscreen_cell_skip(bool skip)
{
    offscreen_cell_skip = skip;
}

void draw_world()
{
    // Yellow under GL_MODULATE: every textured pixel of the world loses its blue.
    glColor3f(1, 1, 0);
    draw_map();
    draw_hud();
}

void draw_play_picture_held()
{
    const CellSprites sprites = cell_sprites;
    const PlayerState player = player_state;
    const std::uint32_t random = random_position();
    draw_world();
    draw_player();
    cell_sprites = sprites;
    player_state = player;
    set_random_position(random);
}

void play_frame()
{
    glClear(GL_COLOR_BUFFER_BIT);
    draw_world();
    draw_player();
    if (seconds_left() <= 0)
        show_screen(SCREEN_LEVEL_LOST);
    if (level_complete()) {
        player_speed = DEFAULT_PLAYER_SPEED;
        advance_level();
        show_screen(progression.all_levels_done ? SCREEN_VICTORY : SCREEN_LEVEL_CARD);
    }
    swap_frame();
}
