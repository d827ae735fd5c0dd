// screens.cpp -- the screen ids, switching screens, the picture screens and entering play
#include "shell/screens.h"

#include <GL/gl.h>

#include <string>

#include "level/countdown.h"
#include "level/progression.h"
#include "media/image.h"
#include "media/pixel_block.h"
#include "media/sound.h"
#include "play/play_frame.h"
#include "play/player.h"
#include "shell/glut_bridge.h"
#include "shell/intro.h"
#include "shell/keys.h"

// One instance for the whole run; menu_frame draws its picture, and replace_menu_image swaps that
// picture.
ScreenState screen_state;

namespace {

constexpr const char* MENU_MUSIC = "./sounds/jungle.ogg";
constexpr int MENU_MUSIC_VOLUME_DIVISOR = 2;
// Passed to play_music as the loop count, so the menu track keeps playing.
constexpr int LOOP_FOREVER = -1;

// The picture screens: their picture file and keyboard handler.
struct PictureScreen {
    Screen id;
    const char* picture;
    KeyHandler keys;
};

// The intro and the level card are not in this table: show_screen handles both before searching
// it.
constexpr PictureScreen PICTURE_SCREENS[] = {
    {SCREEN_MAIN_MENU, "./menus/newmenu.mnu", on_main_menu_key},
    {SCREEN_VICTORY, "./menus/victory.mnu", on_victory_key},
    {SCREEN_LEVEL_LOST, "./menus/lostlevel.mnu", on_level_lost_key},
    {SCREEN_INSTRUCTIONS, "./menus/instrmenu.mnu", on_instructions_key},
    {SCREEN_GAME_OVER, "./menus/gameover.mnu", on_game_over_key},
    {SCREEN_CREDITS, "./menus/credits.mnu", on_to_menu_key},
};

// The old picture is freed before the new one loads, so at most one screen picture is held at a
// time.
void replace_menu_image(const char* path)
{
    free_image(screen_state.menu_image);
    screen_state.menu_image = load_image(path);
}

// The same function serves as both the display and the idle handler, so the screen is redrawn on
// every idle pass as well as on demand.
void register_frame_handler(FrameHandler frame)
{
    set_display_handler(frame);
    set_idle_handler(frame);
}

void show_intro()
{
    // The flag keeps the menu track from starting over each time the intro is shown again.
    if (!screen_state.menu_music_started) {
        play_music(MENU_MUSIC, LOOP_FOREVER, MENU_MUSIC_VOLUME_DIVISOR);
        screen_state.menu_music_started = true;
    }
    set_keyboard_handler(on_to_menu_key);
    register_frame_handler(intro_frame);
}

}  // namespace

void show_screen(Screen id)
{
    if (id == SCREEN_INTRO) {
        show_intro();
        return;
    }
    if (id == SCREEN_LEVEL_CARD) {
        // The card follows progression.level_number; an out-of-range number leaves the previous
        // picture showing.
        load_level_card(progression.level_number);
        set_keyboard_handler(on_level_card_key);
        register_frame_handler(menu_frame);
        return;
    }
    // An id that matches no row changes nothing, and the current handlers stay registered.
    for (const PictureScreen& screen : PICTURE_SCREENS) {
        if (screen.id == id) {
            replace_menu_image(screen.picture);
            set_keyboard_handler(screen.keys);
            register_frame_handler(menu_frame);
            return;
        }
    }
}

void load_level_card(int level)
{
    if (level < 1 || level > LEVEL_COUNT)
        return;
    // For example, level 3 gives "./menus/level3.mnu".
    std::string path = "./menus/level" + std::to_string(level) + ".mnu";
    replace_menu_image(path.c_str());
}

void menu_frame()
{
    glClear(GL_COLOR_BUFFER_BIT);
    // The raster position is reset to the bottom-left corner so that the whole picture is drawn
    // from there.
    glRasterPos2i(0, 0);
    draw_pixel_block(screen_state.menu_image);
    swap_frame();
}

void enter_play()
{
    // The countdown starts only here; resuming calls register_play_handlers alone, so a pause
    // never restarts the clock.
    start_countdown();
    register_play_handlers();
}

void register_play_handlers()
{
    set_keyboard_handler(on_play_key);
    set_special_key_handler(on_arrow_key);
    register_frame_handler(play_frame);
}
