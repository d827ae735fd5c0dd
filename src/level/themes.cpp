// themes.cpp -- terrain tiles of the three themes, and the HUD pictures
#include "level/themes.h"

#include <string>

#include "level/level_grid.h"
#include "media/image.h"

ThemeState theme_state;

namespace {

struct ThemeFiles {
    const char* ground;
    const char* water;
    const char* rocks;
    const char* tree;
};

// Indexed by the Theme value (0 grass, 1 snow, 2 desert); each row names the four tile files in
// ThemeFiles field order.
constexpr ThemeFiles THEME_FILES[] = {
    {"./sprites/grass/grass.xqd", "./sprites/grass/water.xqd", "./sprites/grass/rocks.xqd",
     "./sprites/grass/trees.xqd"},
    {"./sprites/snow/snow.xqd", "./sprites/snow/ice.xqd", "./sprites/snow/snow-rocks.xqd",
     "./sprites/snow/igloo.xqd"},
    {"./sprites/desert/sand.xqd", "./sprites/desert/oasis.xqd", "./sprites/desert/desert-rocks.xqd",
     "./sprites/desert/cactus.xqd"},
};

// The HUD pictures always come from the grass folder, whatever the level's theme.
constexpr const char* BANNER_FILE = "./sprites/grass/banner/grassBanner.xqd";
constexpr const char* COLON_FILE = "./sprites/grass/banner/colon.xqd";

std::string digit_file(int digit)
{
    // Digit 7, for example, gives ./sprites/grass/banner/7.xqd.
    return "./sprites/grass/banner/" + std::to_string(digit) + ".xqd";
}

void free_hud_images()
{
    free_image(theme_state.banner_image);
    for (SDL_Surface*& digit : theme_state.digit_images)
        free_image(digit);
    free_image(theme_state.colon_image);
}

void load_hud_images()
{
    theme_state.banner_image = load_image(BANNER_FILE);
    for (int digit = 0; digit < DIGIT_IMAGE_COUNT; digit++)
        theme_state.digit_images[digit] = load_image(digit_file(digit).c_str());
    theme_state.colon_image = load_image(COLON_FILE);
}

// One terrain texture from its tile, nearest filtering; a missing tile draws black.
GLuint make_terrain_texture(SDL_Surface*& tile)
{
    // Uploaded as a 1 x 1 texture when the tile did not load; with GL_RGB only its first three
    // bytes are read.
    static const GLubyte BLACK_TEXEL[4] = {0, 0, 0, 0};
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    if (tile != nullptr)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, tile->w, tile->h, 0, GL_RGB, GL_UNSIGNED_BYTE, tile->pixels);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, BLACK_TEXEL);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // glTexImage2D has copied the pixels into the texture, so the loaded surface is no longer
    // needed.
    free_image(tile);
    return name;
}

// The previous level's tiles are never drawn again, so their textures go, and
// hours of play do not grow video memory level by level.
void delete_terrain_textures()
{
    GLuint names[] = {theme_state.ground_texture, theme_state.tree_texture, theme_state.rocks_texture,
                      theme_state.water_texture};
    // load_theme makes all four names together, so a zero ground texture means none exist yet, as
    // before the first level.
    if (names[0] != 0)
        glDeleteTextures(4, names);
}

}  // namespace

void load_theme(int theme)
{
    // Set before the theme check, so even a theme that is turned away still puts the player on the
    // start cell.
    level_state.world_offset = level_state.start_offset;
    // The level reader refuses other themes, so there is always a theme to load.
    if (theme < THEME_GRASS || theme > THEME_DESERT)
        return;
    const ThemeFiles& files = THEME_FILES[theme];
    // The HUD pictures are freed and loaded again at every level, although their files are the
    // same for every theme.
    free_hud_images();
    SDL_Surface* ground = load_image(files.ground);
    SDL_Surface* water = load_image(files.water);
    SDL_Surface* rocks = load_image(files.rocks);
    SDL_Surface* tree = load_image(files.tree);
    load_hud_images();

    // The surfaces loaded above are freed one by one inside make_terrain_texture, each right after
    // its upload.
    delete_terrain_textures();
    theme_state.ground_texture = make_terrain_texture(ground);
    theme_state.tree_texture = make_terrain_texture(tree);
    theme_state.rocks_texture = make_terrain_texture(rocks);
    theme_state.water_texture = make_terrain_texture(water);
}

GLuint terrain_texture_for(int code)
{
    switch (code) {
    case CELL_TREE: return theme_state.tree_texture;
    case CELL_ROCK: return theme_state.rocks_texture;
    case CELL_WATER: return theme_state.water_texture;
    // Ground covers every other code: prowlers, eggs, the start, both charms and any unknown
    // value.
    default: return theme_state.ground_texture;
    }
}
