// Reads and writes the WAV files passed between the synthesiser, the finisher and the encoder.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Interleaved stereo samples in [-1, 1].
struct Audio {
    int rate = 0;
    std::vector<float> samples;

    std::size_t frames() const { return samples.size() / 2; }
};

// Accepts 16- or 24-bit PCM and 32-bit float, mono or stereo (mono is copied to both
// sides). Throws std::runtime_error naming the file and what is wrong with it.
Audio read_wav(const std::string& path);

// Writes 16-bit PCM stereo, rounding to the nearest step and clamping at full scale.
void write_wav16(const std::string& path, const Audio& audio);
