// WAV reading and 16-bit writing for the music tools.
#include "wav_io.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

// p[3] is widened before the 24-bit shift so a high byte at or above 0x80 cannot overflow int.
std::uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }
std::uint16_t le16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }

// Little-endian, as RIFF stores every number.
void put32(std::ofstream& out, std::uint32_t v)
{
    unsigned char b[4] = {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)};
    out.write(reinterpret_cast<const char*>(b), 4);
}

void put16(std::ofstream& out, std::uint16_t v)
{
    unsigned char b[2] = {std::uint8_t(v), std::uint8_t(v >> 8)};
    out.write(reinterpret_cast<const char*>(b), 2);
}

}  // namespace

Audio read_wav(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(path + ": cannot open");
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto fail = [&](const std::string& why) { return std::runtime_error(path + ": " + why); };
    // Only the tags are checked; the RIFF size field is ignored and the chunk walk runs to the end
    // of the bytes read.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        throw fail("not a RIFF/WAVE file");

    int format = 0, channels = 0, bits = 0, rate = 0;
    const unsigned char* data = nullptr;
    std::size_t data_size = 0;
    // Each chunk has a four-byte tag and a four-byte length, followed by its body.
    for (std::size_t pos = 12; pos + 8 <= bytes.size();) {
        std::uint32_t size = le32(&bytes[pos + 4]);
        const unsigned char* body = &bytes[pos + 8];
        std::size_t available = bytes.size() - pos - 8;
        // The first 16 bytes of a fmt body hold the format tag at 0, channels at 2, rate at 4 and
        // bits per sample at 14.
        if (std::memcmp(&bytes[pos], "fmt ", 4) == 0 && size >= 16 && available >= 16) {
            format = le16(body);
            channels = le16(body + 2);
            rate = int(le32(body + 4));
            bits = le16(body + 14);
            // For the extensible tag, the sub-format's leading code replaces it, so extensible PCM
            // and float read as 1 and 3 below.
            if (format == 0xFFFE && size >= 26 && available >= 26)
                format = le16(body + 24);  // extensible: the sub-format's first two bytes
        } else if (std::memcmp(&bytes[pos], "data", 4) == 0) {
            data = body;
            // Clipped to the bytes present, so a cut-off file yields the frames it holds.
            data_size = std::min<std::size_t>(size, available);
        }
        // Odd-sized chunks carry a pad byte; a later fmt or data chunk overrides an earlier one.
        pos += 8 + size + (size & 1);
    }
    if (!format || !data)
        throw fail("missing fmt or data chunk");
    if (channels != 1 && channels != 2)
        throw fail("has " + std::to_string(channels) + " channels; only mono or stereo is read");
    if (rate <= 0)
        throw fail("has no sample rate");
    bool pcm = format == 1 && (bits == 16 || bits == 24);
    bool flt = format == 3 && bits == 32;
    if (!pcm && !flt)
        throw fail("sample format " + std::to_string(format) + "/" + std::to_string(bits) +
                   " bits is not 16/24-bit PCM or 32-bit float");

    int width = bits / 8;
    // A trailing partial frame is dropped: 24-bit stereo uses 6 bytes a frame, so 601 bytes give
    // 100 frames.
    std::size_t frames = data_size / (width * channels);
    Audio audio;
    audio.rate = rate;
    audio.samples.resize(frames * 2);
    for (std::size_t f = 0; f < frames; ++f) {
        for (int c = 0; c < 2; ++c) {
            // With one channel, c = 1 reads channel 0 again, copying mono to both sides.
            const unsigned char* p = data + (f * channels + std::min(c, channels - 1)) * width;
            float v;
            if (flt) {
                std::uint32_t raw = le32(p);
                std::memcpy(&v, &raw, 4);
            } else if (bits == 16) {
                // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
                v = std::int16_t(le16(p)) / 32768.0f;
            } else {
                // The three bytes fill the top of a 32-bit word, so the top byte's sign becomes
                // the word's sign, and dividing by 2^31 scales the result to [-1, 1).
                std::int32_t raw = std::int32_t(std::uint32_t(p[0]) << 8 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 24);
                v = float(raw / 2147483648.0);
            }
            audio.samples[f * 2 + c] = v;
        }
    }
    return audio;
}

void write_wav16(const std::string& path, const Audio& audio)
{
    std::ofstream out(path, std::ios::binary);
    if (!out)
        throw std::runtime_error(path + ": cannot write");
    std::uint32_t data_size = std::uint32_t(audio.samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size counts everything after its own field: 4 for WAVE, 24 for the fmt chunk, 8 for
    // the data header, then the samples.
    put32(out, 36 + data_size);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    // PCM, two channels, the given rate, rate * 4 bytes a second and 4 bytes a frame at 16 bits.
    put16(out, 1);
    put16(out, 2);
    put32(out, std::uint32_t(audio.rate));
    put32(out, std::uint32_t(audio.rate) * 4);
    put16(out, 4);
    put16(out, 16);
    out.write("data", 4);
    put32(out, data_size);
    std::vector<unsigned char> block;
    block.reserve(audio.samples.size() * 2);
    for (float s : audio.samples) {
        // Scaled by 32767, so -1.0 becomes -32767; values beyond full scale are clamped.
        long v = std::lround(double(s) * 32767.0);
        v = std::clamp(v, -32768L, 32767L);
        block.push_back(std::uint8_t(v & 0xFF));
        block.push_back(std::uint8_t((v >> 8) & 0xFF));
    }
    out.write(reinterpret_cast<const char*>(block.data()), std::streamsize(block.size()));
    // The stream's state is checked once, after all the writes.
    if (!out)
        throw std::runtime_error(path + ": write failed");
}
