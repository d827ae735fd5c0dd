// pickups.h -- what happens when the player's reference point is on an egg, a prowler or a charm
#pragma once

// Each looks at the cell under the player for the world offset (x, y), the
// position after the key's step; on_arrow_key calls them in this order.
void pick_up_egg(int x, int y);
void touch_prowler(int x, int y);
void pick_up_powerup(int x, int y);

// The charm's effect: speed +3 (code 10) or 15 more seconds (code 11).
void apply_powerup(int code);
