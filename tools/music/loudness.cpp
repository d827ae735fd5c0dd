// K-weighted gated loudness (the broadcast loudness measure) and sample peaks.
#include "loudness.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

// One filter section in transposed direct form II, with the denominator's leading coefficient
// taken as 1; z1 and z2 carry state between calls, so each filter must see one channel's samples
// in order.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;

    double run(double x)
    {
        double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two K-weighting stages (a +4 dB shelf above ~1.7 kHz, a high-pass near 38 Hz),
// derived for any sample rate rather than tabulated for 48 kHz only.
Biquad shelf(int rate)
{
    const double f0 = 1681.974450955533, gain_db = 3.999843853973347, q = 0.7071752369554196;
    // Prewarps f0 for the bilinear transform, so the corner lands at f0 whatever the sample rate.
    double k = std::tan(std::numbers::pi * f0 / rate);
    double vh = std::pow(10.0, gain_db / 20.0);
    double vb = std::pow(vh, 0.4996667741545416);
    // Every coefficient below is divided by a0 to give the normalised form run expects.
    double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad high_pass(int rate)
{
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    double k = std::tan(std::numbers::pi * f0 / rate);
    double a0 = 1.0 + k / q + k * k;
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// Mean square of the K-weighted signal, summed over both sides, for each 400 ms block.
std::vector<double> block_powers(const float* interleaved, std::size_t frames, int rate)
{
    // 100 ms hops with four hops to a block: at 48000 Hz, 4800 and 19200 frames.
    std::size_t hop = std::size_t(rate) / 10;
    std::size_t block = hop * 4;
    std::vector<double> powers;
    // Under one block gives no powers, so both loudness meters return -inf.
    if (frames < block || hop == 0)
        return powers;
    // Energy is summed once per hop and each block adds four hop sums, so no sample is filtered
    // twice. With 50000 frames at 48000 Hz there are 10 hops, and 7 whole blocks fit.
    std::vector<double> hop_energy((frames - block) / hop + 4, 0.0);
    // One chain per channel, because each filter keeps its own state.
    Biquad filters[2][2] = {{shelf(rate), high_pass(rate)}, {shelf(rate), high_pass(rate)}};
    for (std::size_t f = 0; f < hop_energy.size() * hop && f < frames; ++f) {
        double sum = 0;
        for (int c = 0; c < 2; ++c) {
            double y = filters[c][1].run(filters[c][0].run(interleaved[f * 2 + c]));
            sum += y * y;
        }
        hop_energy[f / hop] += sum;
    }
    for (std::size_t start = 0; start + 4 <= hop_energy.size() && (start * hop + block) <= frames; ++start) {
        double e = hop_energy[start] + hop_energy[start + 1] + hop_energy[start + 2] + hop_energy[start + 3];
        // Divides by the frames in a block; the two channels are summed, not averaged.
        powers.push_back(e / double(block));
    }
    return powers;
}

double to_lufs(double power)
{
    return power > 0 ? -0.691 + 10.0 * std::log10(power) : -std::numeric_limits<double>::infinity();
}

// Averages the linear powers of blocks above the gate; returns 0 when none pass.
double mean_above(const std::vector<double>& powers, double gate_lufs)
{
    double sum = 0;
    std::size_t count = 0;
    for (double p : powers)
        if (to_lufs(p) > gate_lufs) {
            sum += p;
            ++count;
        }
    return count ? sum / double(count) : 0.0;
}

}  // namespace

double integrated_loudness(const float* interleaved, std::size_t frames, int rate)
{
    std::vector<double> powers = block_powers(interleaved, frames, rate);
    double ungated = mean_above(powers, -70.0);
    if (ungated <= 0)
        return -std::numeric_limits<double>::infinity();
    // The relative gate sits 10 LU under the first gated mean: an ungated -20 LUFS gates the
    // second pass at -30.
    return to_lufs(mean_above(powers, to_lufs(ungated) - 10.0));
}

double max_momentary_loudness(const float* interleaved, std::size_t frames, int rate)
{
    std::vector<double> powers = block_powers(interleaved, frames, rate);
    // No blocks gives to_lufs(0), which is -inf.
    double best = powers.empty() ? 0.0 : *std::max_element(powers.begin(), powers.end());
    return to_lufs(best);
}

double peak_dbfs(const float* interleaved, std::size_t frames)
{
    float peak = 0;
    // Scans frames * 2 values, covering both sides.
    for (std::size_t i = 0; i < frames * 2; ++i)
        peak = std::max(peak, std::fabs(interleaved[i]));
    return peak > 0 ? 20.0 * std::log10(double(peak)) : -std::numeric_limits<double>::infinity();
}
