// sound.h -- the music and effect slots, and the play operations that fill them
#pragma once

#include <SDL_mixer.h>

constexpr int AUDIO_FREQUENCY = 22050;  // Hz
constexpr Uint16 AUDIO_SAMPLE_FORMAT = AUDIO_S16LSB;
constexpr int AUDIO_CHANNELS = 2;
constexpr int AUDIO_CHUNK_SIZE = 4096;  // bytes per mixing chunk

// The sounds held now; each chunk is freed just before its slot is filled
// again. Lives for the whole run.
struct SoundSlots {
    Mix_Chunk* music_chunk = nullptr;   // menu or level track
    Mix_Chunk* effect_chunk = nullptr;  // last pick-up sound
    Mix_Chunk* growl_chunk = nullptr;   // last growl played with the M key
};

extern SoundSlots sound_slots;

// The player's volumes, in percent of the game's own: 100 (the default) plays
// every sound at the volume the game gives it, 0 silences it while everything
// else goes on as before (tracks still load, start and change). Music covers
// the menu and level tracks, effects the pick-up sounds and the M key's growl.
// Lives for the whole run; set once at start-up.
struct SoundVolumes {
    int music_percent = 100;
    int effects_percent = 100;
};

extern SoundVolumes sound_volumes;

// The channel volume (0..128) of a sound the game plays at 128 / volume_divisor,
// scaled to `percent` and rounded to the nearest step.
int scaled_channel_volume(int volume_divisor, int percent);

// Open the audio device (one more nested open), decode the whole file, play it
// on a free channel `loops` more times (-1: until stopped) at volume
// 128 / volume_divisor, scaled by the player's music or effects volume. Neither frees the slot's previous chunk nor closes the
// device: callers do both. A device that cannot be opened ends the game with
// "Unable to open audio!"; a file that cannot be read plays nothing.
void play_music(const char* path, int loops, int volume_divisor);
void play_effect(const char* path, int loops, int volume_divisor);

// Frees a slot's chunk (stopping it if it still plays) and empties the slot.
void free_chunk(Mix_Chunk*& chunk);

// The M key's growl: played once at volume 32 (an effect, for the player's
// volume) over whatever music plays, which
// goes on and stays held; the previous growl is freed first and the device's
// open count is back where it was afterwards.
void play_growl();

// The pause: every channel stops where it is, and later goes on from there
// (music, growl and effects alike). A closed device has nothing to pause.
void pause_sound();
void resume_sound();

// The device's nested open count (0 when closed).
int audio_open_count();
