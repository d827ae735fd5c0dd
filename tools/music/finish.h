// Turns a raw synthesiser render into a finished game sound: loop folding, trimming, levelling.
#pragma once

#include <cstddef>

#include "wav_io.h"

// Cuts the loop [start, start + length) out of a render and mixes everything that
// rang on after the loop's end (releases, reverb) back onto its beginning, so that
// playing the result end to start sounds like the music simply carrying on.
Audio fold_loop(const Audio& render, std::size_t start, std::size_t length);

// Drops the silence before an effect's attack and after it has died away, cuts it to
// at most max_frames with a short fade, and ends it on zero so it stops without a click.
Audio trim_effect(const Audio& render, std::size_t max_frames);

void apply_gain_db(Audio& audio, double gain_db);

// Brings any sample above ceiling_dbfs down with a smooth look-ahead gain (no hard
// clipping). With wrap set the audio is treated as a loop, so the gain at the end and
// at the start agree. Returns the largest reduction applied, in dB (0 if none).
double limit_peaks(Audio& audio, double ceiling_dbfs, bool wrap);
