// player.h -- the walking figure: its sprites, its animation, and the arrow keys
#pragma once

#include <GL/gl.h>

constexpr int DEFAULT_PLAYER_SPEED = 6;  // pixels per arrow-key step
constexpr int CAREFUL_STEP = 5;          // pixels per step with Shift held

// Pixels per arrow-key step without Shift: 6 at start-up, +3 per speed charm,
// back to 6 when a level is won or skipped.
extern int player_speed;

constexpr int MAX_PLAYER_FRAMES = 8;

// One walking direction's frames.
struct PlayerSpriteSet {
    GLuint images[MAX_PLAYER_FRAMES];
    GLuint masks[MAX_PLAYER_FRAMES];
    int frame_count;
};

// The four walking directions; made once at start-up.
struct PlayerSprites {
    PlayerSpriteSet front;  // walking down
    PlayerSpriteSet back;   // walking up
    PlayerSpriteSet left;
    PlayerSpriteSet right;
};

// The player's animation; set once at start-up and never reset.
struct PlayerState {
    char direction;                // 'L', 'U', 'R' or 'D': the last arrow key
    const PlayerSpriteSet* current;  // the set drawn
    int current_frame_count;       // the set's frame count, copied when a key chooses it
    int frame;                     // frame to draw
    int key_events;                // arrow-key events since the frame last stepped
    int anim_delay;                // the frame steps once key_events exceeds this
};

extern PlayerSprites player_sprites;
extern PlayerState player_state;

// Start-up: the initial animation state, then the 56 sprite files as textures.
void load_player_sprites();
// The animation state load_player_sprites starts from (no textures).
void init_player_state();

// Draws the player near the reference point, drifting a pixel per whole cell
// of scroll, and steps the walking frame when enough keys have come.
void draw_player();

// GLUT special-key handler: one step per arrow key, then the pick-up tests.
void on_arrow_key(int key, int x, int y);
