// web_pixels.cpp -- pixel blocks in the browser: glDrawPixels as a textured quad
//
// WebGL has no glRasterPos, glPixelZoom or glDrawPixels. The game draws every
// pixel block at a raster position given in its 800 x 600 drawing space, at the
// zoom of the viewport its reshape handler set, so the same picture comes out
// of a texture of the block stretched over the rectangle it covers in that
// space, sampled texel for pixel.
//
// A picture's pixels never change after loading, so each picture is uploaded
// once, when first drawn, and its texture is drawn again on every later frame
// (a still menu uploads nothing); freeing the picture deletes the texture.
#include "media/web_pixels.h"

#include <GL/gl.h>
#include <emscripten.h>

#include <unordered_map>

// For the page's tests: how many pictures were sent to the GPU.
EM_JS(void, count_texture_upload, (), {
    Module["textureUploads"] = (Module["textureUploads"] || 0) + 1;
});

namespace {

// Where the next block goes, and the texture of each picture drawn so far.
struct PixelBlockState {
    GLfloat raster_x = 0, raster_y = 0;
    std::unordered_map<const void*, GLuint> textures;
};

PixelBlockState pixel_block_state;

void set_nearest_sampling()
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

void forget_pixel_block(const void* pixels)
{
    auto found = pixel_block_state.textures.find(pixels);
    if (found == pixel_block_state.textures.end())
        return;
    glDeleteTextures(1, &found->second);
    pixel_block_state.textures.erase(found);
}

extern "C" {

void glRasterPos2i(GLint x, GLint y)
{
    pixel_block_state.raster_x = (GLfloat)x;
    pixel_block_state.raster_y = (GLfloat)y;
}

// The block's rectangle is laid out in drawing-space units, which the viewport
// already scales exactly as the game's zoom does.
void glPixelZoom(GLfloat, GLfloat) {}

void glDrawPixels(GLsizei width, GLsizei height, GLenum format, GLenum type, const GLvoid* pixels)
{
    PixelBlockState& s = pixel_block_state;
    glEnable(GL_TEXTURE_2D);
    auto [entry, first_draw] = s.textures.try_emplace(pixels, 0);
    if (first_draw) {
        glGenTextures(1, &entry->second);
        glBindTexture(GL_TEXTURE_2D, entry->second);
        set_nearest_sampling();
        glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, format, type, pixels);
        count_texture_upload();
    } else {
        glBindTexture(GL_TEXTURE_2D, entry->second);
    }
    // The block's own colours, whatever the current colour: the game's drawing
    // otherwise always modulates.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    GLfloat x0 = s.raster_x, y0 = s.raster_y, x1 = x0 + (GLfloat)width, y1 = y0 + (GLfloat)height;
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(x0, y0);
    glTexCoord2f(1, 0);
    glVertex2f(x1, y0);
    glTexCoord2f(1, 1);
    glVertex2f(x1, y1);
    glTexCoord2f(0, 1);
    glVertex2f(x0, y1);
    glEnd();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(GL_TEXTURE_2D);
}

}  // extern "C"
