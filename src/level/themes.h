// themes.h -- terrain tiles of the three themes, and the HUD pictures
#pragma once

#include <GL/gl.h>
#include <SDL.h>

enum Theme : int { THEME_GRASS = 0, THEME_SNOW = 1, THEME_DESERT = 2 };

constexpr int DIGIT_IMAGE_COUNT = 10;

// Textures and HUD pictures of the level being played; made anew at every level
// start by load_theme, the previous level's freed first. Empty before the first level.
struct ThemeState {
    GLuint ground_texture = 0;  // every cell but trees, rocks and water
    GLuint tree_texture = 0;
    GLuint rocks_texture = 0;
    GLuint water_texture = 0;
    SDL_Surface* banner_image = nullptr;
    SDL_Surface* digit_images[DIGIT_IMAGE_COUNT] = {};
    SDL_Surface* colon_image = nullptr;
};

extern ThemeState theme_state;

// Puts the player on the level's start cell, reloads the HUD pictures and makes
// the four terrain textures of the theme. Called right after every read_level.
void load_theme(int theme);

// The texture a cell code is drawn with.
GLuint terrain_texture_for(int code);
