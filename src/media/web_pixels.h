// web_pixels.h -- the browser's pixel blocks keep one texture per loaded picture
#pragma once

// Forgets the texture made from these pixels; called when their picture is
// freed, so a later picture at the same address is uploaded afresh.
void forget_pixel_block(const void* pixels);
