// pickups.cpp -- what happens when the player's reference point is on an egg, a prowler or a charm
#include "play/pickups.h"

#include <SDL_mixer.h>

#include "level/countdown.h"
#include "level/level_grid.h"
#include "media/sound.h"
#include "play/player.h"

namespace {

constexpr int EFFECT_VOLUME_DIVISOR = 2;
constexpr int PLAY_ONCE = 0;

// An effect over the music: the previous effect stops, the new one plays once,
// and the device's open count is back to what it was.
void play_pickup_sound(const char* path)
{
    play_effect(path, PLAY_ONCE, EFFECT_VOLUME_DIVISOR);
    Mix_CloseAudio();
}

}  // namespace

void pick_up_egg(int x, int y)
{
    int* cell = cell_at(x, y);
    if (cell == nullptr || *cell != CELL_EGG)
        return;
    free_chunk(sound_slots.effect_chunk);
    play_pickup_sound("./sounds/egg.ogg");
    *cell = CELL_GROUND;
    level_state.eggs_left--;
}

void touch_prowler(int x, int y)
{
    const int* cell = cell_at(x, y);
    if (cell == nullptr || !is_prowler_code(*cell))
        return;
    free_chunk(sound_slots.effect_chunk);
    play_pickup_sound("./sounds/panther.ogg");
    end_countdown();
}

void pick_up_powerup(int x, int y)
{
    int* cell = cell_at(x, y);
    if (cell == nullptr || (*cell != CELL_SPEED && *cell != CELL_TIME))
        return;
    int code = *cell;
    free_chunk(sound_slots.effect_chunk);
    *cell = CELL_GROUND;
    apply_powerup(code);
}

void apply_powerup(int code)
{
    if (code == CELL_SPEED) {
        player_speed += SPEED_CHARM_BONUS;
        play_pickup_sound("./sounds/powerup.ogg");
    } else if (code == CELL_TIME) {
        add_seconds(TIME_CHARM_SECONDS);
        play_pickup_sound("./sounds/cat-meow.ogg");
    }
}
