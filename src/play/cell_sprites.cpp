// cell_sprites.cpp -- eggs, prowlers and the two charms: textures, animation records, draws
#include "play/cell_sprites.h"

#include <string>
#include <vector>

#include "media/image.h"
#include "play/random.h"

CellSprites cell_sprites;

namespace {

// Each frame lasts delay + 1 counted cells, not delay; the charms, at 2000, change frame far more
// slowly than eggs or prowlers.
constexpr int EGG_DELAY = 70;
constexpr int PROWLER_DELAY = 100;
constexpr int POWERUP_DELAY = 2000;
// The prowler's starting frame is rolled over its first four frames only.
constexpr int PROWLER_START_FRAMES = 4;

using Surfaces = std::vector<SDL_Surface*>;

// Appends files "<prefix><n><suffix>" for n = 1..count.
void load_numbered(Surfaces& into, const std::string& prefix, int count, const std::string& suffix)
{
    // Numbering starts at 1, so file n becomes frame n - 1; a file that fails to load pushes null,
    // which becomes the invisible texture.
    for (int n = 1; n <= count; n++)
        into.push_back(load_image((prefix + std::to_string(n) + suffix).c_str()));
}

void use_prowler_facing(bool right)
{
    // Only the choice of set changes; the frame and counter carry on, so a turn keeps the
    // animation's place.
    cell_sprites.prowler_facing_right = right;
    cell_sprites.prowler_images = right ? cell_sprites.prowler_right_images : cell_sprites.prowler_left_images;
    cell_sprites.prowler_masks = right ? cell_sprites.prowler_right_masks : cell_sprites.prowler_left_masks;
}

}  // namespace

void init_egg_anim()
{
    // The egg record is shared by every egg cell; its pause and starting frame come from
    // roll_pause and roll_frame, and the counter starts at 0.
    SpriteAnim& anim = cell_sprites.egg_anim;
    anim.pause = roll_pause();
    anim.counter = 0;
    anim.delay = EGG_DELAY;
    anim.frame = roll_frame(EGG_FRAMES);
    anim.frame_count = EGG_FRAMES;
}

void init_prowler_anim()
{
    // Picks the right-facing set before any draw, so draw_prowler always has a set to read; the
    // prowler has no pause after a wrap.
    use_prowler_facing(true);
    SpriteAnim& anim = cell_sprites.prowler_anim;
    anim.pause = 0;
    anim.counter = 0;
    anim.delay = PROWLER_DELAY;
    anim.frame = roll_frame(PROWLER_START_FRAMES);
    anim.frame_count = PROWLER_FRAMES;
}

void init_powerup_anims()
{
    // Both charm records get the same delay and frame count, but each rolls its own pause and
    // starting frame.
    for (SpriteAnim* anim : {&cell_sprites.time_anim, &cell_sprites.speed_anim}) {
        anim->pause = roll_pause();
        anim->counter = 0;
        anim->delay = POWERUP_DELAY;
        anim->frame = roll_frame(POWERUP_FRAMES);
        anim->frame_count = POWERUP_FRAMES;
    }
}

void load_egg_sprites()
{
    // Each loader sets up its animation record before uploading; create_sprite_textures frees
    // every surface and empties the vectors' slots.
    init_egg_anim();
    Surfaces images, masks;
    load_numbered(images, "sprites/egg/egg", EGG_FRAMES, ".xqd");
    load_numbered(masks, "sprites/egg/egg", EGG_FRAMES, "-mask.xqd");
    // Images and masks are uploaded in file order, so index i of each array is the same frame.
    create_sprite_textures(cell_sprites.egg_images, images, SpriteLayer::Image);
    create_sprite_textures(cell_sprites.egg_masks, masks, SpriteLayer::Mask);
}

void load_prowler_sprites()
{
    init_prowler_anim();
    Surfaces left_images, left_masks, right_images, right_masks;
    load_numbered(left_images, "sprites/vesk/left/frame", PROWLER_FRAMES, ".xqd");
    load_numbered(left_masks, "sprites/vesk/left/frame", PROWLER_FRAMES, "-mask.xqd");
    load_numbered(right_images, "sprites/vesk/right/frame", PROWLER_FRAMES, ".xqd");
    load_numbered(right_masks, "sprites/vesk/right/frame", PROWLER_FRAMES, "-mask.xqd");
    create_sprite_textures(cell_sprites.prowler_left_images, left_images, SpriteLayer::Image);
    create_sprite_textures(cell_sprites.prowler_left_masks, left_masks, SpriteLayer::Mask);
    create_sprite_textures(cell_sprites.prowler_right_images, right_images, SpriteLayer::Image);
    create_sprite_textures(cell_sprites.prowler_right_masks, right_masks, SpriteLayer::Mask);
}

void load_powerup_sprites()
{
    init_powerup_anims();
    // Both frames of a charm share one mask file, loaded once per frame.
    Surfaces time_images, time_masks, speed_images, speed_masks;
    load_numbered(time_images, "sprites/powerups/time/kax", POWERUP_FRAMES, ".xqd");
    // Loading the mask POWERUP_FRAMES times gives the masks vector as many entries as the images,
    // so each frame has its own mask texture name.
    for (int frame = 0; frame < POWERUP_FRAMES; frame++)
        time_masks.push_back(load_image("sprites/powerups/time/kax-mask.xqd"));
    load_numbered(speed_images, "sprites/powerups/speed/truvo", POWERUP_FRAMES, ".xqd");
    for (int frame = 0; frame < POWERUP_FRAMES; frame++)
        speed_masks.push_back(load_image("sprites/powerups/speed/truvo-mask.xqd"));
    create_sprite_textures(cell_sprites.time_images, time_images, SpriteLayer::Image);
    create_sprite_textures(cell_sprites.time_masks, time_masks, SpriteLayer::Mask);
    create_sprite_textures(cell_sprites.speed_images, speed_images, SpriteLayer::Image);
    create_sprite_textures(cell_sprites.speed_masks, speed_masks, SpriteLayer::Mask);
}

void draw_egg()
{
    draw_animated_cell(cell_sprites.egg_anim, cell_sprites.egg_masks, cell_sprites.egg_images);
}

void draw_speed_powerup()
{
    draw_animated_cell(cell_sprites.speed_anim, cell_sprites.speed_masks, cell_sprites.speed_images);
}

void draw_time_powerup()
{
    draw_animated_cell(cell_sprites.time_anim, cell_sprites.time_masks, cell_sprites.time_images);
}

// Every prowler on the map faces the same way, turning at each full cycle.
void wrap_prowler()
{
    // The record is shared, so whichever cell's draw or off-screen step completes a cycle turns
    // every prowler.
    if (sprite_anim_wrap(cell_sprites.prowler_anim))
        use_prowler_facing(!cell_sprites.prowler_facing_right);
}

void draw_prowler()
{
    SpriteAnim& anim = cell_sprites.prowler_anim;
    // The generic draw_animated_cell cannot be used here: the facing must turn at the wrap before
    // the frame's set is chosen.
    wrap_prowler();
    draw_masked_cell(cell_sprites.prowler_masks[anim.frame], cell_sprites.prowler_images[anim.frame]);
    sprite_anim_advance(anim);
}

// Off-screen cells still count on the shared records, so the timing does not depend on how many
// cells are visible.
void step_egg_offscreen() { step_animated_cell(cell_sprites.egg_anim); }
void step_speed_powerup_offscreen() { step_animated_cell(cell_sprites.speed_anim); }
void step_time_powerup_offscreen() { step_animated_cell(cell_sprites.time_anim); }

void step_prowler_offscreen()
{
    // The wrap still turns the facing here, so prowlers scrolled out of view come back facing the
    // same way as the rest.
    wrap_prowler();
    sprite_anim_advance(cell_sprites.prowler_anim);
}
