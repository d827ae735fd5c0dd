// hud.h -- the egg count and the clock, painted from the HUD's digit pictures
#pragma once

// HUD positions (window pixels, origin at the lower left).
constexpr int HUD_EGGS_X = 675;
constexpr int HUD_CLOCK_X = 225;
constexpr int HUD_Y = 0;

// Each leaves texturing on and the raster position at (0, 0), where the banner goes.
void draw_digit(int x, int y, int digit);
void draw_colon(int x, int y);
// n in decimal without a leading zero; values outside 0..99 are shown clamped.
void draw_number(int x, int y, int n);
// s seconds as minutes, colon and two-digit seconds; nothing when s is negative.
void draw_clock(int x, int y, int s);

// Width of digit image 0 and of the colon: the HUD's spacing (0 when missing).
int digit_pitch();
int colon_pitch();
