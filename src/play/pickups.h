// pickups.h -- what happens when the player's reference point is on an egg, a prowler or a charm
#pragma once

constexpr int SPEED_CHARM_BONUS = 3;    // pixels added to every step without Shift
constexpr int TIME_CHARM_SECONDS = 15;  // seconds added to the countdown

// Each looks at the cell under the player for the world offset (x, y), the
// position after the key's step; on_arrow_key calls them in this order.
void pick_up_egg(int x, int y);
void touch_prowler(int x, int y);
void pick_up_powerup(int x, int y);

// The charm's effect: longer steps (code 10) or more seconds (code 11).
void apply_powerup(int code);
