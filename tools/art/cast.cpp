// cast.cpp -- the five characters posed for slides, screens and the icon
#include "cast.h"

#include "cat.h"
#include "charms.h"
#include "egg.h"
#include "hero.h"

// Each pose is wrapped in save/restore so that state changed while drawing does not reach the
// caller. The hero faces down at phase 0.25, where sin(2 pi phase) = 1 gives a full stride. The
// egg is untilted with full shine, and both charms are in their glowing frame.
void draw_cast(cairo_t* cr, CastMember who)
{
    cairo_save(cr);
    switch (who) {
    case CastMember::Qo:
        draw_hero(cr, Facing::Down, 0.25);
        break;
    case CastMember::Pelgor:
        draw_cat(cr, 0.2);
        break;
    case CastMember::Fip:
        draw_egg(cr, 0, 1);
        break;
    case CastMember::Truvo:
        draw_truvo(cr, 1);
        break;
    case CastMember::Kax:
        draw_kax(cr, 1);
        break;
    }
    cairo_restore(cr);
}

const char* cast_name(CastMember who)
{
    // NAMES and ROLES are indexed by the enum value, so their order must follow the declaration
    // order of CastMember.
    static const char* NAMES[] = {"Qo", "Pelgor", "Fip", "Truvo", "Kax"};
    return NAMES[(int)who];
}

const char* cast_role(CastMember who)
{
    static const char* ROLES[] = {
        "the hero, out to gather every egg",
        "the prowling cat, best avoided",
        "the eggs, hidden all over the map",
        "the speed charm: quicker feet",
        "the time charm: 15 more seconds",
    };
    return ROLES[(int)who];
}
