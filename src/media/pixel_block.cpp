// pixel_block.cpp -- draws a loaded picture straight into the frame (screens, slides, HUD)
#include "media/pixel_block.h"

#include <GL/gl.h>

void draw_pixel_block(const SDL_Surface* image)
{
    glDisable(GL_TEXTURE_2D);
    if (image != nullptr)
        glDrawPixels(image->w, image->h, GL_RGB, GL_UNSIGNED_BYTE, image->pixels);
    glEnable(GL_TEXTURE_2D);
}
