// sprite.h -- sprite textures, the cell quad, the two-pass masked draw and sprite animation
#pragma once

#include <GL/gl.h>
#include <SDL.h>

#include <vector>

// A missing sprite picture becomes a texture that draws nothing visible:
// a white mask keeps the background, a black image adds nothing.
enum class SpriteLayer { Image, Mask };

// Fills an already generated texture name with the surface (linear filters,
// no mipmaps) and frees the surface. A null surface gives the invisible texel.
void upload_sprite_texture(GLuint name, SDL_Surface* surface, SpriteLayer layer);

// Generates one name per surface into names and uploads each surface in order.
void create_sprite_textures(GLuint* names, std::vector<SDL_Surface*>& surfaces, SpriteLayer layer);

// The bound texture stretched over one 100 x 80 cell at the current origin.
void draw_cell_quad();

// Cuts the figure out of what is drawn below: mask multiplied in, image added.
void draw_masked_cell(GLuint mask, GLuint image);

// Animation record of one sprite kind, shared by every cell of the kind and
// stepped once per drawn cell. Set once at start-up, never reset.
struct SpriteAnim {
    int pause;        // extra draws frame 0 lasts after each wrap
    int frame_count;  // frames of the kind
    int frame;        // frame to draw next; frame_count means a wrap is due
    int counter;      // draws of the current frame so far; negative during the pause
    int delay;        // the frame steps once counter, incremented, exceeds this
};

// Back to frame 0 when a wrap is due, the pause taken off the counter.
// Returns whether it wrapped.
bool sprite_anim_wrap(SpriteAnim& anim);

// Counts one draw and steps the frame once the counter passes the delay.
void sprite_anim_advance(SpriteAnim& anim);

// Wraps, draws frame `frame` of the set, and advances: one drawn cell.
void draw_animated_cell(SpriteAnim& anim, const GLuint* masks, const GLuint* images);

// Wraps and advances without drawing: a cell off the screen still counts.
void step_animated_cell(SpriteAnim& anim);
