// countdown.h -- the level's three-minute countdown on the game's millisecond clock
#pragma once

constexpr int COUNTDOWN_MS = 181000;  // 3 minutes 1 second

// Clock time (ms) at which the countdown reaches zero. Process-wide; set afresh
// whenever play begins, moved by time charms, prowlers and pauses.
extern int level_deadline;

// The countdown starts now. Called when play begins (level card, retry).
void start_countdown();
// Whole seconds left, truncated toward zero (negative once well past the end).
int seconds_left();
// Moves the deadline n seconds later (time charm).
void add_seconds(int n);
// The countdown reads zero at once (a prowler was touched).
void end_countdown();

// The pause. While held, the countdown stands at the clock time of the hold:
// seconds_left reads what it read then. Releasing moves the deadline on by
// exactly the time held, so the pause costs the player nothing and a countdown
// held at zero or below still loses the level on the next play frame. Holding
// again while held, or releasing while not held, changes nothing; a fresh
// countdown is never held.
void hold_countdown();
void release_countdown();
bool countdown_held();
