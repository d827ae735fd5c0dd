// sprite.cpp -- sprite textures, the cell quad, the two-pass masked draw and sprite animation
#include "media/sprite.h"

#include "media/cell_size.h"

void upload_sprite_texture(GLuint name, SDL_Surface* surface, SpriteLayer layer)
{
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // A null surface gets a 1 x 1 texel: a white mask multiplies the background by one, and a
    // black image adds zero, so the cell shows nothing. The array has 4 bytes, which covers a row
    // at the default unpack alignment of 4.
    if (surface != nullptr) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, surface->w, surface->h, 0, GL_RGB, GL_UNSIGNED_BYTE, surface->pixels);
        SDL_FreeSurface(surface);
    } else {
        GLubyte fill = layer == SpriteLayer::Mask ? 255 : 0;
        GLubyte texel[4] = {fill, fill, fill, 0};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, texel);
    }
}

void create_sprite_textures(GLuint* names, std::vector<SDL_Surface*>& surfaces, SpriteLayer layer)
{
    glGenTextures((GLsizei)surfaces.size(), names);
    for (size_t i = 0; i < surfaces.size(); i++) {
        upload_sprite_texture(names[i], surfaces[i], layer);
        // The surface was freed by the upload, so the slot is cleared and the vector holds no
        // freed pointers; names must have room for surfaces.size() entries.
        surfaces[i] = nullptr;
    }
}

void draw_cell_quad()
{
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2i(0, 0);
    glTexCoord2f(1, 0);
    glVertex2i(CELL_WIDTH, 0);
    glTexCoord2f(1, 1);
    glVertex2i(CELL_WIDTH, CELL_HEIGHT);
    glTexCoord2f(0, 1);
    glVertex2i(0, CELL_HEIGHT);
    glEnd();
}

void draw_masked_cell(GLuint mask, GLuint image)
{
    glEnable(GL_BLEND);
    // The mask pass must come first: where the mask is black the background becomes black, so the
    // added image shows its own colours there.
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    glBindTexture(GL_TEXTURE_2D, mask);
    draw_cell_quad();
    glBlendFunc(GL_ONE, GL_ONE);
    glBindTexture(GL_TEXTURE_2D, image);
    draw_cell_quad();
    glDisable(GL_BLEND);
}

bool sprite_anim_wrap(SpriteAnim& anim)
{
    if (anim.frame != anim.frame_count)
        return false;
    anim.frame = 0;
    // Advance resets the counter to 0 on each step, so at a wrap it becomes -pause: with pause 30,
    // frame 0 lasts 30 extra draws.
    anim.counter -= anim.pause;
    return true;
}

void sprite_anim_advance(SpriteAnim& anim)
{
    anim.counter++;
    // The counter counts 1, 2, ... and the frame steps only when it exceeds delay, so each frame
    // lasts delay + 1 draws: 71 with delay 70.
    if (anim.counter > anim.delay) {
        anim.frame++;
        anim.counter = 0;
    }
}

void draw_animated_cell(SpriteAnim& anim, const GLuint* masks, const GLuint* images)
{
    // The wrap runs before the frame indexes the arrays, so frame_count itself is never used as an
    // index.
    sprite_anim_wrap(anim);
    draw_masked_cell(masks[anim.frame], images[anim.frame]);
    sprite_anim_advance(anim);
}

void step_animated_cell(SpriteAnim& anim)
{
    sprite_anim_wrap(anim);
    sprite_anim_advance(anim);
}
