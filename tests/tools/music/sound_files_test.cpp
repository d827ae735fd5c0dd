// Every sound the game plays, decoded exactly as the game decodes it, checked for length, level and loop seam.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "loudness.h"
#include "media/sound.h"

namespace {

const std::string SOUNDS = EGGWALK_SOUNDS_DIR;
constexpr double MUSIC_LUFS = EGGWALK_MUSIC_LUFS;
constexpr double EFFECT_PEAK = EGGWALK_EFFECT_PEAK_DBFS;

std::vector<std::string> split(const std::string& text)
{
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');)
        out.push_back(item);
    return out;
}

const std::vector<std::string> TRACKS = split(EGGWALK_MUSIC_TRACKS);
const std::vector<std::string> EFFECTS = split(EGGWALK_EFFECTS);

struct Decoded {
    std::string error;
    std::vector<float> samples;  // interleaved stereo
    std::size_t frames() const { return samples.size() / 2; }
    double seconds() const { return double(frames()) / AUDIO_FREQUENCY; }
};

class GameAudio : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(AUDIO_FREQUENCY, AUDIO_SAMPLE_FORMAT, AUDIO_CHANNELS, AUDIO_CHUNK_SIZE), 0)
            << Mix_GetError();
    }
    void TearDown() override
    {
        Mix_CloseAudio();
        SDL_Quit();
    }
};
const auto* const game_audio = ::testing::AddGlobalTestEnvironment(new GameAudio);

// Decoded once per file and kept, since several checks read the level tracks.
const Decoded& decode(const std::string& name)
{
    static std::map<std::string, Decoded> cache;
    auto found = cache.find(name);
    if (found != cache.end())
        return found->second;
    Decoded& d = cache[name];
    std::string path = SOUNDS + "/" + name;
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    Mix_Chunk* chunk = file ? Mix_LoadWAV_RW(file, 1) : nullptr;
    if (!chunk) {
        d.error = path + ": " + (file ? Mix_GetError() : "missing");
        return d;
    }
    auto* pcm = reinterpret_cast<const std::int16_t*>(chunk->abuf);
    d.samples.resize(chunk->alen / 2);
    for (std::size_t i = 0; i < d.samples.size(); ++i)
        d.samples[i] = pcm[i] / 32768.0f;
    Mix_FreeChunk(chunk);
    return d;
}

double loudness(const Decoded& d) { return integrated_loudness(d.samples.data(), d.frames(), AUDIO_FREQUENCY); }

double rms_dbfs(const Decoded& d, std::size_t first, std::size_t count)
{
    double sum = 0;
    for (std::size_t i = first * 2; i < (first + count) * 2; ++i)
        sum += double(d.samples[i]) * d.samples[i];
    return 10.0 * std::log10(sum / double(count * 2) + 1e-20);
}

// Decoding converts to 16 bits with clamping, so a clipped sample lands on full scale.
bool reaches_full_scale(const Decoded& d)
{
    return std::any_of(d.samples.begin(), d.samples.end(), [](float s) { return s >= 32767 / 32768.0f || s <= -1.0f; });
}

std::string name_of(const ::testing::TestParamInfo<std::string>& info)
{
    std::string n = info.param;
    std::replace_if(n.begin(), n.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return n;
}

class MusicTrack : public ::testing::TestWithParam<std::string> {};

TEST_P(MusicTrack, DecodesAtGameSettingsAndLoopsCleanlyAtTheCommonLevel)
{
    const Decoded& d = decode(GetParam() + ".ogg");
    ASSERT_TRUE(d.error.empty()) << d.error;

    EXPECT_GE(d.seconds(), 40.0);
    EXPECT_LE(d.seconds(), 90.0);
    EXPECT_NEAR(loudness(d), MUSIC_LUFS, 0.5);
    EXPECT_FALSE(reaches_full_scale(d));

    // The game repeats the track end to start: the step from the last sample to the
    // first must be no bigger than the steps the music makes between its own samples.
    std::size_t n = d.frames();
    for (int c = 0; c < 2; ++c) {
        std::vector<float> steps(n - 1);
        for (std::size_t i = 0; i + 1 < n; ++i)
            steps[i] = std::fabs(d.samples[(i + 1) * 2 + c] - d.samples[i * 2 + c]);
        std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 99 / 100), steps.end());
        float usual = steps[steps.size() * 99 / 100];
        float seam = std::fabs(d.samples[c] - d.samples[(n - 1) * 2 + c]);
        EXPECT_LE(seam, usual) << "channel " << c;
    }
    // ...and the music must still be sounding on both sides of the seam (no gap).
    std::size_t span = AUDIO_FREQUENCY / 20;
    EXPECT_GT(rms_dbfs(d, 0, span), -40.0);
    EXPECT_GT(rms_dbfs(d, n - span, span), -40.0);
}

INSTANTIATE_TEST_SUITE_P(EveryTrack, MusicTrack, ::testing::ValuesIn(TRACKS), name_of);

class Effect : public ::testing::TestWithParam<std::string> {};

TEST_P(Effect, IsShortAndPeakNormalised)
{
    const Decoded& d = decode(GetParam());
    ASSERT_TRUE(d.error.empty()) << d.error;
    EXPECT_GT(d.seconds(), 0.3);
    EXPECT_LT(d.seconds(), 2.0);
    EXPECT_NEAR(peak_dbfs(d.samples.data(), d.frames()), EFFECT_PEAK, 0.6);
    EXPECT_FALSE(reaches_full_scale(d));
    EXPECT_LT(std::fabs(d.samples[d.samples.size() - 1]), 0.01f) << "ends with a click";
}

INSTANTIATE_TEST_SUITE_P(EveryEffect, Effect, ::testing::ValuesIn(EFFECTS), name_of);

// Each effect at its playing volume must be clearly louder than the loudest level
// track at the level volume (64 or 32 against 25 out of 128).
TEST(EffectsOverMusic, StandOutAtTheGameVolumes)
{
    double music = -1e9;
    for (std::size_t i = 1; i < TRACKS.size(); ++i) {  // the first is the menu track
        const Decoded& d = decode(TRACKS[i] + ".ogg");
        ASSERT_TRUE(d.error.empty()) << d.error;
        music = std::max(music, loudness(d));
    }
    music += 20.0 * std::log10(25.0 / 128.0);
    for (const std::string& name : EFFECTS) {
        const Decoded& d = decode(name);
        ASSERT_TRUE(d.error.empty()) << d.error;
        double volume = name == "panther.wav" ? 32.0 : 64.0;
        double effect = max_momentary_loudness(d.samples.data(), d.frames(), AUDIO_FREQUENCY) +
                        20.0 * std::log10(volume / 128.0);
        EXPECT_GE(effect, music + 6.0) << name;
    }
}

TEST(RoarFile, IsSixteenBitPcmWave)
{
    std::ifstream in(SOUNDS + "/panther.wav", std::ios::binary);
    ASSERT_TRUE(in) << "panther.wav missing";
    unsigned char head[36] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(head), 4), "RIFF");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(head + 8), 8), "WAVEfmt ");
    EXPECT_EQ(head[20] | head[21] << 8, 1) << "not PCM";
    EXPECT_EQ(head[34] | head[35] << 8, 16) << "not 16-bit";
}

}  // namespace
