// cast.h -- the five characters posed for slides, screens and the icon
#pragma once

#include <cairo.h>

enum class CastMember { Qo, Pelgor, Fip, Truvo, Kax };

// Draws a character in a 100 x 80 box at the origin, as it looks in play.
void draw_cast(cairo_t* cr, CastMember who);

const char* cast_name(CastMember who);
// A short line saying who they are.
const char* cast_role(CastMember who);
