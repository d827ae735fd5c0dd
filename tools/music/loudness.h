// Loudness and peak meters shared by the finisher that levels the sounds and the tests that check them.
#pragma once

#include <cstddef>

// Integrated loudness in LUFS of interleaved stereo samples: K-weighted, in 400 ms
// blocks every 100 ms, with the absolute (-70 LUFS) and relative (-10 LU) gates, so
// silence and quiet passages do not pull a track's figure down. A full-scale 1 kHz
// sine on both sides reads about 0 LUFS. Returns -inf for silence or under 400 ms.
double integrated_loudness(const float* interleaved, std::size_t frames, int rate);

// Loudest 400 ms block, same weighting: how loud a short effect sounds at its peak.
double max_momentary_loudness(const float* interleaved, std::size_t frames, int rate);

// Largest absolute sample in dBFS (-inf for silence).
double peak_dbfs(const float* interleaved, std::size_t frames);
