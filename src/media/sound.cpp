// sound.cpp -- the music and effect slots, and the play operations that fill them
#include "media/sound.h"

#include <cstdio>
#include <cstdlib>

#include "media/sound_file.h"

SoundSlots sound_slots;
SoundVolumes sound_volumes;

namespace {

constexpr const char* GROWL_SOUND = "./sounds/panther.wav";
constexpr int GROWL_VOLUME_DIVISOR = 4;

// Each call adds one more nested open of the device, which callers balance with Mix_CloseAudio; a
// failed open ends the process with exit code 1 rather than returning.
void open_audio_or_exit()
{
    if (Mix_OpenAudio(AUDIO_FREQUENCY, AUDIO_SAMPLE_FORMAT, AUDIO_CHANNELS, AUDIO_CHUNK_SIZE) != 0) {
        std::printf("Unable to open audio!\n");
        std::fflush(stdout);
        std::exit(1);
    }
}

void play_into_slot(Mix_Chunk*& slot, const char* path, int loops, int volume_divisor, int percent)
{
    open_audio_or_exit();
    // The wrapped file is closed by Mix_LoadWAV_RW (freesrc 1); an unreadable file leaves the slot
    // null, and playing a null chunk fails with -1, so no volume is set.
    slot = Mix_LoadWAV_RW(open_sound_file(path), 1);
    // Channel -1 asks for the first free channel and ticks -1 sets no time limit.
    int channel = Mix_PlayChannelTimed(-1, slot, loops, -1);
    if (channel != -1)
        Mix_Volume(channel, scaled_channel_volume(volume_divisor, percent));
}

}  // namespace

int scaled_channel_volume(int volume_divisor, int percent)
{
    // The game's volume is divided first, then scaled with +50 rounding to the nearest step:
    // divisor 4 at 100% gives 32 * 100 + 50 = 3250, then 32; at 50% it gives 1650, then 16;
    // divisor 3 gives 128 / 3 = 42 before scaling.
    return (MIX_MAX_VOLUME / volume_divisor * percent + 50) / 100;
}

void play_music(const char* path, int loops, int volume_divisor)
{
    play_into_slot(sound_slots.music_chunk, path, loops, volume_divisor, sound_volumes.music_percent);
}

void play_effect(const char* path, int loops, int volume_divisor)
{
    play_into_slot(sound_slots.effect_chunk, path, loops, volume_divisor, sound_volumes.effects_percent);
}

void free_chunk(Mix_Chunk*& chunk)
{
    if (chunk != nullptr)
        Mix_FreeChunk(chunk);
    chunk = nullptr;
}

void play_growl()
{
    free_chunk(sound_slots.growl_chunk);
    play_into_slot(sound_slots.growl_chunk, GROWL_SOUND, 0, GROWL_VOLUME_DIVISOR, sound_volumes.effects_percent);
    // Closing once undoes the open that play_into_slot made, so the device's count is back where
    // it was.
    Mix_CloseAudio();
}

// SDL_mixer's channel table is gone while the device is closed.
void pause_sound()
{
    // Mix_QuerySpec's count is the guard, so a pause or resume with the device closed does
    // nothing.
    if (audio_open_count() > 0)
        Mix_Pause(-1);
}

void resume_sound()
{
    if (audio_open_count() > 0)
        Mix_Resume(-1);
}

int audio_open_count()
{
    int frequency, channels;
    Uint16 format;
    // Mix_QuerySpec needs the three out-values but only its return, the open count, is used.
    return Mix_QuerySpec(&frequency, &format, &channels);
}
