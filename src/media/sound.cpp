// sound.cpp -- the music and effect slots, and the play operations that fill them
#include "media/sound.h"

#include <cstdio>
#include <cstdlib>

#include "core/stop_signal.h"

SoundSlots sound_slots;

namespace {

constexpr const char* GROWL_SOUND = "./sounds/panther.wav";
constexpr int GROWL_VOLUME_DIVISOR = 4;

void open_audio_or_exit()
{
    if (Mix_OpenAudio(AUDIO_FREQUENCY, AUDIO_SAMPLE_FORMAT, AUDIO_CHANNELS, AUDIO_CHUNK_SIZE) != 0) {
        std::printf("Unable to open audio!\n");
        std::fflush(stdout);
        std::exit(1);
    }
}

SDL_RWops* inner_file(SDL_RWops* watched)
{
    return (SDL_RWops*)watched->hidden.unknown.data1;
}

// A sound file read through a stop check: a whole level track is decoded
// before it plays, which on a busy machine takes seconds, and a stop signal that
// arrives meanwhile is acted on at the next block read instead of at the end.
// (The size types of read and seek differ between SDL builds, hence auto.)
SDL_RWops* open_watched_file(const char* path)
{
    SDL_RWops* file = SDL_RWFromFile(path, "rb");
    if (file == nullptr)
        return nullptr;
    SDL_RWops* watched = SDL_AllocRW();
    if (watched == nullptr)
        return file;
    watched->hidden.unknown.data1 = file;
    watched->seek = [](SDL_RWops* context, auto offset, int whence) {
        return SDL_RWseek(inner_file(context), offset, whence);
    };
    watched->read = [](SDL_RWops* context, void* buffer, auto size, auto count) {
        stop_if_signalled();
        return SDL_RWread(inner_file(context), buffer, size, count);
    };
    watched->write = [](SDL_RWops* context, const void* buffer, auto size, auto count) {
        return SDL_RWwrite(inner_file(context), buffer, size, count);
    };
    watched->close = [](SDL_RWops* context) {
        int result = SDL_RWclose(inner_file(context));
        SDL_FreeRW(context);
        return result;
    };
    return watched;
}

void play_into_slot(Mix_Chunk*& slot, const char* path, int loops, int volume_divisor)
{
    open_audio_or_exit();
    slot = Mix_LoadWAV_RW(open_watched_file(path), 1);
    int channel = Mix_PlayChannelTimed(-1, slot, loops, -1);
    if (channel != -1)
        Mix_Volume(channel, MIX_MAX_VOLUME / volume_divisor);
}

}  // namespace

void play_music(const char* path, int loops, int volume_divisor)
{
    play_into_slot(sound_slots.music_chunk, path, loops, volume_divisor);
}

void play_effect(const char* path, int loops, int volume_divisor)
{
    play_into_slot(sound_slots.effect_chunk, path, loops, volume_divisor);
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
    play_into_slot(sound_slots.growl_chunk, GROWL_SOUND, 0, GROWL_VOLUME_DIVISOR);
    Mix_CloseAudio();
}

int audio_open_count()
{
    int frequency, channels;
    Uint16 format;
    return Mix_QuerySpec(&frequency, &format, &channels);
}
