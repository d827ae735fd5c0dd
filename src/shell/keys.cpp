// keys.cpp -- every keyboard handler but the arrow keys, one per screen
#include "shell/keys.h"

#include <SDL_mixer.h>

#include <cstring>

#include "level/progression.h"
#include "media/sound.h"
#include "play/player.h"
#include "shell/pause.h"
#include "shell/quit.h"
#include "shell/screens.h"

namespace {

constexpr char ESC = 27;

// One row of a screen's key table: the exact characters that trigger it.
struct KeyRow {
    const char* keys;
    void (*action)();
};

// Rows are tested in order; a key matches at most one row.
template <size_t N>
void run_key_table(const KeyRow (&table)[N], unsigned char key)
{
    for (const KeyRow& row : table) {
        if (key != 0 && std::strchr(row.keys, key) != nullptr) {
            row.action();
            return;
        }
    }
}

void to_main_menu() { show_screen(SCREEN_MAIN_MENU); }
void to_instructions() { show_screen(SCREEN_INSTRUCTIONS); }
void to_victory() { show_screen(SCREEN_VICTORY); }
void to_level_lost() { show_screen(SCREEN_LEVEL_LOST); }
void to_game_over() { show_screen(SCREEN_GAME_OVER); }
void to_credits() { show_screen(SCREEN_CREDITS); }

void start_new_game()
{
    new_game();
    show_screen(SCREEN_LEVEL_CARD);
}

void silence_to_main_menu()
{
    Mix_CloseAudio();
    show_screen(SCREEN_MAIN_MENU);
}

// The same sequence the play frame runs when the last egg is collected.
void skip_level()
{
    player_speed = DEFAULT_PLAYER_SPEED;
    advance_level();
    show_screen(progression.all_levels_done ? SCREEN_VICTORY : SCREEN_LEVEL_CARD);
}

// Q on the pause leaves exactly as Q in play does: play comes back first (its
// sound unpaused, its arrow keys registered), then play's quit row runs.
void resume_to_main_menu()
{
    resume_play();
    silence_to_main_menu();
}

void retry_and_play()
{
    retry_level();
    enter_play();
}

const char ESCAPE_KEYS[] = {'q', 'Q', ESC, 0};

const KeyRow TO_MENU_KEYS[] = {{" ", to_main_menu}};
const KeyRow MAIN_MENU_KEYS[] = {{ESCAPE_KEYS, quit_game}, {"iI", to_instructions}, {"nN", start_new_game}};
const KeyRow INSTRUCTIONS_KEYS[] = {{"bB", to_main_menu}};
const KeyRow LEVEL_CARD_KEYS[] = {{" ", enter_play}};
const KeyRow PLAY_KEYS[] = {
    {ESCAPE_KEYS, silence_to_main_menu},
    {"iI", skip_level},
    {"mM", play_growl},
    {"w", to_victory},
    {"l", to_level_lost},
    {"pP", pause_play},
};
const KeyRow PAUSE_KEYS[] = {{"pP", resume_play}, {ESCAPE_KEYS, resume_to_main_menu}};
const KeyRow LEVEL_LOST_KEYS[] = {{"qQ", to_game_over}, {"rR", retry_and_play}};
const KeyRow GAME_OVER_KEYS[] = {{" ", silence_to_main_menu}};
const KeyRow VICTORY_KEYS[] = {{" ", to_credits}};

}  // namespace

void on_to_menu_key(unsigned char key, int, int) { run_key_table(TO_MENU_KEYS, key); }
void on_main_menu_key(unsigned char key, int, int) { run_key_table(MAIN_MENU_KEYS, key); }
void on_instructions_key(unsigned char key, int, int) { run_key_table(INSTRUCTIONS_KEYS, key); }
void on_level_card_key(unsigned char key, int, int) { run_key_table(LEVEL_CARD_KEYS, key); }
void on_play_key(unsigned char key, int, int) { run_key_table(PLAY_KEYS, key); }
void on_pause_key(unsigned char key, int, int) { run_key_table(PAUSE_KEYS, key); }
void on_level_lost_key(unsigned char key, int, int) { run_key_table(LEVEL_LOST_KEYS, key); }
void on_game_over_key(unsigned char key, int, int) { run_key_table(GAME_OVER_KEYS, key); }
void on_victory_key(unsigned char key, int, int) { run_key_table(VICTORY_KEYS, key); }
