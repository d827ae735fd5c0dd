// progression.cpp -- the twenty levels in order, each with its music
#include "level/progression.h"

#include <SDL_mixer.h>

#include "level/level_file.h"
#include "level/level_grid.h"
#include "level/themes.h"
#include "media/sound.h"

// Entry i holds the map file and music of level i + 1; advance_level reads it with level_number -
// 1.
const LevelEntry LEVEL_TABLE[LEVEL_COUNT] = {
    {"./levels/level1.dat", "./sounds/home.ogg"},
    {"./levels/level2.dat", "./sounds/aerials.ogg"},
    {"./levels/level3.dat", "./sounds/lineinthesand.ogg"},
    {"./levels/level4.dat", "./sounds/allthatcouldhavebeen.ogg"},
    {"./levels/level5.dat", "./sounds/walkthisway.ogg"},
    {"./levels/level6.dat", "./sounds/twotickets.ogg"},
    {"./levels/level7.dat", "./sounds/greenriver.ogg"},
    {"./levels/level8.dat", "./sounds/ohio.ogg"},
    {"./levels/level9.dat", "./sounds/itstricky.ogg"},
    {"./levels/level10.dat", "./sounds/tazz.ogg"},
    {"./levels/level11.dat", "./sounds/suck.ogg"},
    {"./levels/level12.dat", "./sounds/nevermet.ogg"},
    {"./levels/level13.dat", "./sounds/compton.ogg"},
    {"./levels/level14.dat", "./sounds/judith.ogg"},
    {"./levels/level15.dat", "./sounds/couldjustkill.ogg"},
    {"./levels/level16.dat", "./sounds/happiness.ogg"},
    {"./levels/level17.dat", "./sounds/junglelove.ogg"},
    {"./levels/level18.dat", "./sounds/whenicomearound.ogg"},
    {"./levels/level19.dat", "./sounds/fthepolice.ogg"},
    {"./levels/level20.dat", "./sounds/evolution.ogg"},
};

Progression progression;

namespace {

constexpr int LEVEL_MUSIC_VOLUME_DIVISOR = 5;
constexpr int LOOP_FOREVER = -1;

void switch_music(const char* music_file)
{
    // Frees the playing music chunk and closes the audio device before play_music starts the new
    // track, looping until the next switch.
    free_chunk(sound_slots.music_chunk);
    Mix_CloseAudio();
    play_music(music_file, LOOP_FOREVER, LEVEL_MUSIC_VOLUME_DIVISOR);
}

void load_level(const LevelEntry& entry)
{
    // The theme comes from the file just read, so read_level has to run before load_theme, which
    // also moves the player onto the start offset read_level found.
    read_level(entry.level_file);
    load_theme(level_state.level_theme);
}

}  // namespace

void new_game()
{
    const LevelEntry& first = LEVEL_TABLE[0];
    progression.all_levels_done = false;
    switch_music(first.music_file);
    progression.level_number = 1;
    // The one grid is reused: read_level clears and refills all of it.
    load_level(first);
}

void advance_level()
{
    // Leaving level 20 sets all_levels_done; level_number then becomes 21, fails the range check
    // and nothing more is loaded, so level 20's music keeps playing.
    if (progression.level_number == LEVEL_COUNT)
        progression.all_levels_done = true;
    progression.level_number++;
    if (progression.level_number < 1 || progression.level_number > LEVEL_COUNT)
        return;
    const LevelEntry& entry = LEVEL_TABLE[progression.level_number - 1];
    load_level(entry);
    switch_music(entry.music_file);
}

void retry_level()
{
    // Stepping back one makes advance_level reload the same entry; at level 20 this goes to 19 and
    // back to 20, so all_levels_done stays unset.
    progression.level_number--;
    advance_level();
}
