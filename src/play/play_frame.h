// play_frame.h -- one picture of play: the map, its sprites, the HUD, the player; then the level's end
#pragma once

// Display and idle handler during play: draws a frame, decides whether the
// level is lost or won, and presents the frame.
void play_frame();

// The whole map (every cell, scrolled by world_offset) and the HUD.
void draw_world();

// The picture play is showing (map, HUD and player) drawn again with nothing
// moved on: the cell sprites' animations, the egg pause rolls and the walking
// frame stand where they were, so play resumes exactly where it stopped. The
// pause draws it under its dimming.
void draw_play_picture_held();

// Cells wholly off the screen are not drawn (their sprites still step and roll
// as if drawn, so nothing visible changes). On by default; tests and the frame
// rate benchmark compare against drawing every cell.
void set_offscreen_cell_skip(bool skip);
