// web_pixels.cpp -- pixel blocks in the browser: glDrawPixels as a textured quad
//
// WebGL has no glRasterPos, glPixelZoom or glDrawPixels. The game draws every
// pixel block at a raster position given in its 800 x 600 drawing space, at the
// zoom of the viewport its reshape handler set, so the same picture comes out
// of a texture of the block stretched over the rectangle it covers in that
// space, sampled texel for pixel.
#include <GL/gl.h>

namespace {

// Where the next block goes, and the one texture that carries blocks.
struct PixelBlockState {
    GLfloat raster_x = 0, raster_y = 0;
    GLuint texture = 0;
};

PixelBlockState pixel_block_state;

}  // namespace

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
    if (s.texture == 0)
        glGenTextures(1, &s.texture);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, s.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, format, type, pixels);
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
