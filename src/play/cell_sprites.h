// cell_sprites.h -- eggs, prowlers and the two charms: textures, animation records, draws
#pragma once

#include <GL/gl.h>

#include "media/sprite.h"

constexpr int EGG_FRAMES = 4;
constexpr int PROWLER_FRAMES = 6;
constexpr int POWERUP_FRAMES = 2;

// One record and texture set per kind, shared by every cell of the kind.
// Set once at start-up and never reset: they run on across levels and games.
struct CellSprites {
    SpriteAnim egg_anim;
    SpriteAnim prowler_anim;
    SpriteAnim speed_anim;
    SpriteAnim time_anim;
    GLuint egg_images[EGG_FRAMES], egg_masks[EGG_FRAMES];
    GLuint prowler_right_images[PROWLER_FRAMES], prowler_right_masks[PROWLER_FRAMES];
    GLuint prowler_left_images[PROWLER_FRAMES], prowler_left_masks[PROWLER_FRAMES];
    bool prowler_facing_right;
    const GLuint* prowler_images;  // the right or the left pair
    const GLuint* prowler_masks;
    GLuint speed_images[POWERUP_FRAMES], speed_masks[POWERUP_FRAMES];
    GLuint time_images[POWERUP_FRAMES], time_masks[POWERUP_FRAMES];
};

extern CellSprites cell_sprites;

// Start-up loaders, called once by game_main in this order; each takes its
// random starting values from the game's generator.
void load_egg_sprites();
void load_prowler_sprites();
void load_powerup_sprites();

// The starting animation values the loaders set, without touching textures.
void init_egg_anim();
void init_prowler_anim();
void init_powerup_anims();

// One cell's sprite at the current origin; each steps its kind's record once.
void draw_egg();
void draw_prowler();
void draw_speed_powerup();
void draw_time_powerup();

// The same steps for a cell that lies off the screen, without drawing: the
// animations run exactly as if every cell of the map were drawn.
void step_egg_offscreen();
void step_prowler_offscreen();
void step_speed_powerup_offscreen();
void step_time_powerup_offscreen();
