// player.cpp -- the walking figure: its sprites, its animation, and the arrow keys
#include "play/player.h"

#include <GL/freeglut.h>

#include <string>
#include <vector>

#include "core/key_modifiers.h"
#include "level/level_grid.h"
#include "media/image.h"
#include "media/sprite.h"
#include "play/pickups.h"

int player_speed = DEFAULT_PLAYER_SPEED;
PlayerSprites player_sprites;
PlayerState player_state;

namespace {

// With Shift the frame steps once 2 key events have come since the last step; the keys' own delays
// of 2, 4 and 5 need 3, 5 and 6.
constexpr int SHIFT_ANIM_DELAY = 1;

// How each arrow key steps and animates the player.
struct ArrowKey {
    int key;
    char letter;
    int step_x;       // sign of the change to world_offset x per step
    int step_y;       // sign of the change to world_offset y per step
    int anim_delay;   // without Shift
    PlayerSpriteSet PlayerSprites::*set;
};

// The world scrolls against the walk: at speed 6, Left moves world_offset.x from 0 to 6 and Up
// moves world_offset.y from 0 to -6.
constexpr ArrowKey ARROW_KEYS[] = {
    {GLUT_KEY_LEFT, 'L', +1, 0, 2, &PlayerSprites::left},
    {GLUT_KEY_UP, 'U', 0, -1, 4, &PlayerSprites::back},
    {GLUT_KEY_RIGHT, 'R', -1, 0, 2, &PlayerSprites::right},
    {GLUT_KEY_DOWN, 'D', 0, +1, 5, &PlayerSprites::front},
};

// One direction's file names: "<folder><stem><n>.xqd" and "<folder><stem><n>-mask.xqd".
struct PlayerSetFiles {
    PlayerSpriteSet PlayerSprites::*set;
    const char* prefix;
    int frame_count;
};

// 5, 7, 8 and 8 frames make 28 image files and 28 mask files; no count may exceed
// MAX_PLAYER_FRAMES.
constexpr PlayerSetFiles PLAYER_SET_FILES[] = {
    {&PlayerSprites::front, "sprites/zelbo/front/marlik", 5},
    {&PlayerSprites::back, "sprites/zelbo/back/back", 7},
    {&PlayerSprites::left, "sprites/zelbo/left/side", 8},
    {&PlayerSprites::right, "sprites/zelbo/right/side", 8},
};

const ArrowKey* find_arrow_key(int key)
{
    for (const ArrowKey& arrow : ARROW_KEYS) {
        if (arrow.key == key)
            return &arrow;
    }
    return nullptr;
}

// Files are numbered from 1 and stored from index 0: prefix "sprites/zelbo/back/back", n = 3 and
// suffix "-mask.xqd" give sprites/zelbo/back/back3-mask.xqd at index 2.
void load_numbered(std::vector<SDL_Surface*>& into, const std::string& prefix, int count, const char* suffix)
{
    for (int n = 1; n <= count; n++)
        into.push_back(load_image((prefix + std::to_string(n) + suffix).c_str()));
}

}  // namespace

// current_frame_count starts at 0, so draw_player resets frame to 0 on every picture until the
// first arrow key copies a real count.
void init_player_state()
{
    player_state.direction = 'D';
    player_state.current = &player_sprites.front;
    player_state.current_frame_count = 0;
    player_state.key_events = 0;
    player_state.anim_delay = 6;
    player_state.frame = 0;
}

void load_player_sprites()
{
    init_player_state();
    // All 56 files are read before the first texture is made.
    std::vector<SDL_Surface*> surfaces[4][2];
    for (int s = 0; s < 4; s++) {
        const PlayerSetFiles& files = PLAYER_SET_FILES[s];
        load_numbered(surfaces[s][0], files.prefix, files.frame_count, ".xqd");
        load_numbered(surfaces[s][1], files.prefix, files.frame_count, "-mask.xqd");
        (player_sprites.*files.set).frame_count = files.frame_count;
    }
    for (int s = 0; s < 4; s++) {
        PlayerSpriteSet& set = player_sprites.*PLAYER_SET_FILES[s].set;
        create_sprite_textures(set.images, surfaces[s][0], SpriteLayer::Image);
        create_sprite_textures(set.masks, surfaces[s][1], SpriteLayer::Mask);
    }
}

void draw_player()
{
    PlayerState& p = player_state;
    // The wrap comes before the draw: with 5 frames, frame 4 is drawn and stepped to 5, and the
    // next picture draws frame 0.
    if (p.frame == p.current_frame_count)
        p.frame = 0;
    const Offset& offset = level_state.world_offset;
    glPushMatrix();
    // Integer division truncates toward zero, so the figure shifts only after the offset passes a
    // whole cell width, one pixel against the offset's sign.
    glTranslatef((float)(START_CELL_SCREEN_X + offset.x / -CELL_WIDTH),
                 (float)(START_CELL_SCREEN_Y + offset.y / -CELL_HEIGHT), 0);
    draw_masked_cell(p.current->masks[p.frame], p.current->images[p.frame]);
    glPopMatrix();
    if (p.key_events > p.anim_delay) {
        p.frame++;
        p.key_events = 0;
    }
}

void on_arrow_key(int key, int, int)
{
    const ArrowKey* arrow = find_arrow_key(key);
    if (arrow == nullptr)
        return;
    PlayerState& p = player_state;
    // draw_player wraps the frame only when it equals the count, so without this reset a frame
    // left over from an 8-frame set could pass a 5-frame set's end.
    if (p.direction != arrow->letter)
        p.frame = 0;

    int step = player_speed;
    p.anim_delay = arrow->anim_delay;
    // This is an exact comparison, so Shift held together with Ctrl or Alt gives a normal step.
    if (key_modifiers() == GLUT_ACTIVE_SHIFT) {
        step = CAREFUL_STEP;
        p.anim_delay = SHIFT_ANIM_DELAY;
    }
    Offset& offset = level_state.world_offset;
    Offset candidate = {offset.x + arrow->step_x * step, offset.y + arrow->step_y * step};
    // A blocked step keeps the old offset, but the tests and the animation below still run, so the
    // figure walks in place at a wall.
    if (!is_blocked(candidate.x, candidate.y))
        offset = candidate;

    pick_up_egg(offset.x, offset.y);
    touch_prowler(offset.x, offset.y);
    pick_up_powerup(offset.x, offset.y);

    p.current = &(player_sprites.*arrow->set);
    p.current_frame_count = p.current->frame_count;
    p.key_events++;
    p.direction = arrow->letter;
}
