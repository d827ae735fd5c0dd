// away.h -- noticing that the player is away: the game's window hidden or without the keyboard
#pragma once

// Starts watching the game's window; called once it exists (open_game_screen).
void watch_for_player_away();

// Between frames: tells the pause (player_away) when the window has lost the
// keyboard, been iconified or been covered whole since the last look. Coming
// back is not reported: the pause waits for P.
void check_player_away();
