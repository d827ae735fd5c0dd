// The sound slots as heard: SDL's disk driver records the mixed output and the tests measure
// each test tone's loudness in it, block by block.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "asset_tree.h"
#include "bmp_writer.h"
#include "disk_recording.h"
#include "game_reset.h"
#include "media/sound.h"

namespace {

// The mixer asks for 4096 frames at a time; the disk driver writes each as one block of
// 16-bit stereo, at the rate it records at: the game's 22,050 Hz, or a whole multiple of it
// where SDL 1.2 runs over SDL 2 (see disk_recording.h). A sound starts and stops only
// between blocks (the mixer holds the audio lock while it fills one), so each block is a
// clean sample of what played then.
constexpr int BLOCK_FRAMES = 4096;  // as played
constexpr long BLOCK_BYTES = BLOCK_FRAMES * 4;
constexpr int FULL_SCALE = 32767;

// The disk driver waits this long (ms) between blocks of 186 ms of sound: the recording
// runs about thirty times faster than real time.
constexpr const char* DISK_WRITE_DELAY_MS = "5";

// Test tones: periods in frames that divide a block, so every tone is a whole number of
// cycles per block and no tone leaks into another's measurement.
constexpr int MENU_TRACK = 128;
constexpr int LEVEL_TRACK = 64;
constexpr int GROWL = 32;
constexpr int LONG_EFFECT = 32;
constexpr int EFFECT = 16;

void write_tone_wav_blocks(const std::string& path, int period, int blocks)
{
    std::vector<std::int16_t> samples;
    for (int i = 0; i < blocks * BLOCK_FRAMES; i++) {
        auto v = (std::int16_t)std::lround(FULL_SCALE * std::sin(2 * M_PI * i / period));
        samples.push_back(v);
        samples.push_back(v);
    }
    std::uint32_t data_bytes = (std::uint32_t)(samples.size() * 2);
    std::string header;
    auto text = [&header](const char* four) { header.append(four, 4); };
    auto number = [&header](std::uint32_t v, int bytes) {
        for (int b = 0; b < bytes; b++)
            header.push_back((char)((v >> (8 * b)) & 0xFF));
    };
    text("RIFF");
    number(36 + data_bytes, 4);
    text("WAVE");
    text("fmt ");
    number(16, 4);
    number(1, 2);  // PCM
    number(2, 2);  // stereo
    number(22050, 4);
    number(22050 * 4, 4);
    number(4, 2);
    number(16, 2);
    text("data");
    number(data_bytes, 4);
    make_parent_dirs(path);
    std::ofstream out(path, std::ios::binary);
    out.write(header.data(), (std::streamsize)header.size());
    out.write(reinterpret_cast<const char*>(samples.data()), (std::streamsize)data_bytes);
}

long file_size(const std::string& path)
{
    std::error_code error;
    auto size = std::filesystem::file_size(path, error);
    return error ? 0 : (long)size;
}

// What the disk driver recorded since the device was last opened, as blocks. `stretch` is
// the number of recorded frames for each played one.
class Recording {
public:
    Recording(const std::string& path, int stretch) : stretch_(stretch)
    {
        std::ifstream in(path, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        samples_.resize(bytes.size() / 2);
        for (size_t i = 0; i < samples_.size(); i++)
            samples_[i] = (std::int16_t)((std::uint8_t)bytes[2 * i] | ((std::uint8_t)bytes[2 * i + 1] << 8));
        find_first_block();
    }

    int blocks() const { return (int)((samples_.size() / 2 - first_frame_) / block_frames()); }

    // Mixer volume (0..128) at which the tone of this period plays in block b, measured on
    // both channels; -1 when left and right differ.
    int volume(int b, int period) const
    {
        int left = channel_volume(b, period, 0);
        return left == channel_volume(b, period, 1) ? left : -1;
    }

    // Every block's volume for the tone, e.g. "0 0 25 25 25".
    std::string volumes(int period) const
    {
        std::string text;
        for (int b = 0; b < blocks(); b++)
            text += std::to_string(volume(b, period)) + " ";
        return text;
    }

    // Blocks in which the tone is heard at all.
    int blocks_heard(int period) const
    {
        int count = 0;
        for (int b = 0; b < blocks(); b++)
            count += volume(b, period) != 0;
        return count;
    }

    int first_block_heard(int period) const
    {
        for (int b = 0; b < blocks(); b++)
            if (volume(b, period) != 0)
                return b;
        return blocks();
    }

private:
    int block_frames() const { return BLOCK_FRAMES * stretch_; }

    // The original SDL 1.2 writes the mixer's blocks whole from the start of the file; the
    // layer over SDL 2 writes each in parts, and the first block may begin at any part. The
    // first sound starts at the start of a block, so blocks are counted from there (to the
    // nearest 64 frames: a tone is quiet for its first few samples).
    void find_first_block()
    {
        constexpr int QUIET = 100;
        for (size_t frame = 0; frame < samples_.size() / 2; frame++)
            if (std::abs(samples_[2 * frame]) > QUIET) {
                first_frame_ = frame / 64 * 64 % (size_t)block_frames();
                return;
            }
    }

    // The tone's period is `period` frames as played, `period * stretch_` as recorded.
    int channel_volume(int b, int period, int channel) const
    {
        const int frames = block_frames(), recorded_period = period * stretch_;
        double re = 0, im = 0;
        for (int i = 0; i < frames; i++) {
            double x = samples_[(first_frame_ + (size_t)b * frames + i) * 2 + channel];
            re += x * std::cos(2 * M_PI * i / recorded_period);
            im += x * std::sin(2 * M_PI * i / recorded_period);
        }
        double amplitude = 2 * std::hypot(re, im) / frames;
        return (int)std::lround(128 * amplitude / FULL_SCALE);
    }

    int stretch_;
    std::vector<std::int16_t> samples_;
    size_t first_frame_ = 0;
};

// The game's calling patterns around the two slots.
void change_music(const char* path)
{
    free_chunk(sound_slots.music_chunk);
    Mix_CloseAudio();
    play_music(path, -1, 5);
}

void play_pickup(const char* path)
{
    free_chunk(sound_slots.effect_chunk);
    play_effect(path, 0, 2);
    Mix_CloseAudio();
}

void silence() { Mix_CloseAudio(); }

void set_or_unset(const char* name, const std::string& value, bool was_set)
{
    if (was_set)
        setenv(name, value.c_str(), 1);
    else
        unsetenv(name);
}

// Runs the audio subsystem on the disk driver in a temporary folder holding the test tones
// under ./sounds/; puts the driver and the folder back afterwards.
class RecordedSound : public testing::Test {
protected:
    void SetUp() override
    {
        stretch_ = recorded_frames_per_played_frame();
        ASSERT_GT(stretch_, 0);
        reset_game_state();
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        had_driver_ = driver != nullptr;
        old_driver_ = driver != nullptr ? driver : "";
        old_dir_ = std::filesystem::current_path();

        dir_ = make_temp_dir("eggwalk-sound");
        recording_path_ = dir_ + "/recording.raw";
        write_tone_wav_blocks(dir_ + "/sounds/menu.wav", MENU_TRACK, 8);
        write_tone_wav_blocks(dir_ + "/sounds/level.wav", LEVEL_TRACK, 8);
        write_tone_wav_blocks(dir_ + "/sounds/long-effect.wav", LONG_EFFECT, 16);
        write_tone_wav_blocks(dir_ + "/sounds/effect.wav", EFFECT, 4);
        write_tone_wav_blocks(dir_ + "/sounds/panther.wav", GROWL, 3);
        std::filesystem::current_path(dir_);

        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", recording_path_.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", DISK_WRITE_DELAY_MS, 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    }

    void TearDown() override
    {
        close_audio_completely();
        free_chunk(sound_slots.music_chunk);
        free_chunk(sound_slots.effect_chunk);
        free_chunk(sound_slots.growl_chunk);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        set_or_unset("SDL_AUDIODRIVER", old_driver_, had_driver_);
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIODELAY");
        SDL_InitSubSystem(SDL_INIT_AUDIO);
        std::filesystem::current_path(old_dir_);
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    int blocks_written() const { return (int)(file_size(recording_path_) / (BLOCK_BYTES * stretch_)); }

    // Lets the driver record `more` blocks past what it has written now; fails the test if
    // it does not within a few seconds.
    void record_blocks(int more)
    {
        int target = blocks_written() + more;
        auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (blocks_written() < target) {
            ASSERT_LT(std::chrono::steady_clock::now(), give_up) << "the disk driver stopped recording";
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // The recording since the last open, read once the device is shut.
    Recording recording() const
    {
        EXPECT_EQ(audio_open_count(), 0) << "the recording is complete only once the device is shut";
        return Recording(recording_path_, stretch_);
    }

    std::string dir_;
    std::string recording_path_;
    int stretch_ = 1;

private:
    bool had_driver_ = false;
    std::string old_driver_;
    std::filesystem::path old_dir_;
};

struct VolumeCase {
    const char* what;
    void (*play)(const char*, int, int);
    int loops;
    int volume_divisor;
    SoundVolumes player;  // the player's music and effects volumes, per cent
    int volume;
};

TEST_F(RecordedSound, EachSlotPlaysAtItsVolumeScaledByThePlayers)
{
    const VolumeCase cases[] = {
        {"menu track", play_music, -1, 2, {100, 100}, 64},
        {"level track", play_music, -1, 5, {100, 100}, 25},
        {"pick-up effect", play_effect, 0, 2, {100, 100}, 64},
        {"menu track, music at half", play_music, -1, 2, {50, 100}, 32},
        {"level track, music at half", play_music, -1, 5, {50, 100}, 13},
        {"pick-up effect, music at half", play_effect, 0, 2, {50, 100}, 64},
        {"menu track, effects at a fifth", play_music, -1, 2, {100, 20}, 64},
        {"pick-up effect, effects at a fifth", play_effect, 0, 2, {100, 20}, 13},
    };
    for (const VolumeCase& c : cases) {
        free_chunk(sound_slots.music_chunk);
        free_chunk(sound_slots.effect_chunk);
        sound_volumes = c.player;
        c.play("./sounds/level.wav", c.loops, c.volume_divisor);
        record_blocks(6);
        silence();
        Recording heard = recording();
        // Judged from the tone's second block: where SDL 3 does the recording (under
        // the layers over SDL 2), the tone may begin a few frames into its first block.
        int started = heard.first_block_heard(LEVEL_TRACK);
        int first = started + 1;
        int last = std::min(heard.blocks(), started + 8);  // the tone is 8 blocks long
        EXPECT_GE(last - first, 3) << c.what << ": " << heard.volumes(LEVEL_TRACK);
        for (int b = first; b < last; b++)
            EXPECT_EQ(heard.volume(b, LEVEL_TRACK), c.volume) << c.what << ", block " << b;
    }
}

TEST_F(RecordedSound, MutedMusicStillLoadsAndChangesTracksSilentlyWhileEffectsAndTheGrowlPlay)
{
    sound_volumes = {0, 100};
    play_music("./sounds/menu.wav", -1, 2);
    Mix_Chunk* menu_track = sound_slots.music_chunk;
    EXPECT_NE(menu_track, nullptr) << "the track is loaded";
    record_blocks(1);
    change_music("./sounds/level.wav");
    EXPECT_NE(sound_slots.music_chunk, menu_track) << "and replaced by the next";
    EXPECT_EQ(Mix_Playing(-1), 1) << "the muted level track plays on";
    play_pickup("./sounds/effect.wav");
    play_growl();
    record_blocks(6);
    silence();

    Recording heard = recording();
    EXPECT_EQ(heard.blocks_heard(MENU_TRACK), 0) << heard.volumes(MENU_TRACK);
    EXPECT_EQ(heard.blocks_heard(LEVEL_TRACK), 0) << heard.volumes(LEVEL_TRACK);
    EXPECT_GE(heard.blocks_heard(EFFECT), 3) << heard.volumes(EFFECT);
    EXPECT_GE(heard.blocks_heard(GROWL), 2) << "the growl is an effect: " << heard.volumes(GROWL);
}

TEST_F(RecordedSound, MusicChangeReplacesTheTrackAndKeepsTheDeviceOpenOnce)
{
    play_music("./sounds/menu.wav", -1, 2);
    record_blocks(2);
    change_music("./sounds/level.wav");
    EXPECT_EQ(audio_open_count(), 1);
    record_blocks(4);
    silence();

    Recording heard = recording();
    EXPECT_EQ(heard.blocks_heard(MENU_TRACK), 0) << heard.volumes(MENU_TRACK);
    int first = heard.first_block_heard(LEVEL_TRACK);
    EXPECT_LE(first, heard.blocks() - 3) << heard.volumes(LEVEL_TRACK);
    for (int b = first; b < heard.blocks(); b++)
        EXPECT_EQ(heard.volume(b, LEVEL_TRACK), 25) << "block " << b;
}

TEST_F(RecordedSound, EffectPlaysOnceOverTheMusicAndQuittingShutsTheDevice)
{
    play_music("./sounds/level.wav", -1, 5);
    record_blocks(1);
    play_pickup("./sounds/effect.wav");
    EXPECT_EQ(audio_open_count(), 1);
    record_blocks(8);
    silence();
    EXPECT_EQ(audio_open_count(), 0);
    long size_at_quit = file_size(recording_path_);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(file_size(recording_path_), size_at_quit) << "the driver still records after the quit";

    Recording heard = recording();
    EXPECT_EQ(heard.blocks_heard(EFFECT), 4) << "a 4-block effect played once: " << heard.volumes(EFFECT);
    int music_from = heard.first_block_heard(LEVEL_TRACK);
    for (int b = heard.first_block_heard(EFFECT); b < heard.blocks(); b++) {
        EXPECT_GE(b, music_from);
        EXPECT_EQ(heard.volume(b, LEVEL_TRACK), 25) << "music under and after the effect, block " << b;
        int effect = heard.volume(b, EFFECT);
        EXPECT_TRUE(effect == 0 || effect == 64) << "block " << b << " effect volume " << effect;
    }
    EXPECT_EQ(heard.volume(heard.blocks() - 1, EFFECT), 0) << "the effect ended before the quit";
}

TEST_F(RecordedSound, SecondQuickEffectStopsTheFirst)
{
    play_music("./sounds/level.wav", -1, 5);
    play_pickup("./sounds/long-effect.wav");
    play_pickup("./sounds/effect.wav");
    EXPECT_EQ(audio_open_count(), 1);
    record_blocks(8);
    silence();

    Recording heard = recording();
    int second_from = heard.first_block_heard(EFFECT);
    ASSERT_LT(second_from, heard.blocks()) << "the second effect was never heard";
    EXPECT_EQ(heard.blocks_heard(EFFECT), 4);
    for (int b = second_from; b < heard.blocks(); b++) {
        EXPECT_EQ(heard.volume(b, LONG_EFFECT), 0) << "the first effect still plays in block " << b;
        EXPECT_EQ(heard.volume(b, LEVEL_TRACK), 25) << "block " << b;
    }
}

TEST_F(RecordedSound, GrowlPressedOftenPlaysOverOneLevelTrack)
{
    play_music("./sounds/level.wav", -1, 5);
    Mix_Chunk* level_track = sound_slots.music_chunk;
    for (int press = 0; press < 3; press++) {
        play_growl();
        EXPECT_EQ(audio_open_count(), 1) << "press " << press;
    }
    record_blocks(1);
    play_growl();
    EXPECT_EQ(audio_open_count(), 1);
    record_blocks(6);
    EXPECT_EQ(sound_slots.music_chunk, level_track) << "the level track stays held";
    silence();

    Recording heard = recording();
    int first = heard.first_block_heard(LEVEL_TRACK);
    ASSERT_LT(first, heard.blocks());
    for (int b = first; b < heard.blocks(); b++) {
        EXPECT_EQ(heard.volume(b, LEVEL_TRACK), 25) << "one level track, block " << b;
        int growl = heard.volume(b, GROWL);
        EXPECT_TRUE(growl == 0 || growl == 32) << "one growl at a time at volume 32, block " << b << ": " << growl;
    }
    EXPECT_GE(heard.blocks_heard(GROWL), 3) << "the last growl plays whole: " << heard.volumes(GROWL);
    EXPECT_EQ(heard.volume(heard.blocks() - 1, GROWL), 0) << "the growl plays once";
}

// Sound files that cannot be played: the slot is left empty, nothing else plays and nothing
// is printed; the open count is the same as for a playable file.
TEST_F(RecordedSound, UnplayableFilesPlayNothingSilently)
{
    std::ofstream(dir_ + "/sounds/garbage.wav") << "this is not a sound";
    std::ofstream(dir_ + "/sounds/empty.wav");
    const char* files[] = {"./sounds/missing.wav", "./sounds/garbage.wav", "./sounds/empty.wav", "./sounds"};
    for (const char* file : files) {
        play_music("./sounds/level.wav", -1, 5);
        testing::internal::CaptureStdout();
        play_pickup(file);
        EXPECT_EQ(sound_slots.effect_chunk, nullptr) << file;
        EXPECT_EQ(audio_open_count(), 1) << file;
        change_music(file);
        EXPECT_EQ(sound_slots.music_chunk, nullptr) << file;
        EXPECT_EQ(audio_open_count(), 1) << file;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << file;
        record_blocks(2);
        silence();
        Recording heard = recording();
        for (int period : {LEVEL_TRACK, EFFECT, GROWL})
            EXPECT_EQ(heard.blocks_heard(period), 0) << file << " after the change: " << heard.volumes(period);
    }
}

TEST(SoundDevice, UnopenableAudioEndsTheGameWithAMessageOnStandardOutput)
{
    close_audio_completely();
    EXPECT_EXIT(
        {
            // Only what goes to standard output reaches the death-test check.
            int captured = dup(STDERR_FILENO);
            int nowhere = open("/dev/null", O_WRONLY);
            dup2(nowhere, STDERR_FILENO);
            dup2(captured, STDOUT_FILENO);
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            setenv("SDL_AUDIODRIVER", "no-such-audio-driver", 1);
            SDL_InitSubSystem(SDL_INIT_AUDIO);
            play_music("./sounds/jungle.ogg", -1, 2);
        },
        testing::ExitedWithCode(1), "^Unable to open audio!\n$");
}

}  // namespace
