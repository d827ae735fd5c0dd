// display.h -- the full-screen game mode, its window fallback, and putting the desktop back
#pragma once

// How the player asked to see the game.
enum class ScreenChoice {
    FULL_SCREEN,  // game mode, or the full-screen window where the display cannot switch
    WINDOW,       // an ordinary window, the desktop's mode untouched
};

// Full screen: enters "800x600:16@75" game mode; when the display cannot give
// it (Wayland, remote desktops, many laptops), opens a full-screen window
// titled "Eggwalk" at the desktop's own size instead, the 800 x 600 picture
// scaled to fit. Window: opens that same window without making it full
// screen, 800 x 600 unless GLUT's -geometry sized it (keep_glut_size), the
// picture scaled to whatever size it is given. Either way the cursor is
// hidden, swaps are synced to the refresh where the driver lets the game ask
// (synced_swaps), a window is held to 75 pictures a second (frame_pace), and
// GLUT handlers can be registered afterwards. Called by game_main.
void open_game_screen(ScreenChoice choice, bool keep_glut_size);

// Whether there is a display for GLUT to open without being told one with
// -display: DISPLAY is set and not empty (always, in the browser).
bool display_named();

// Where the 800 x 600 picture goes in a window of another size: the largest
// rectangle of the same aspect, centred, with black bars beside it.
struct PictureFit {
    int x, y;           // lower-left corner of the picture in the window, pixels
    int width, height;  // pixels
    float zoom;         // window pixels per picture pixel
};
PictureFit fit_picture(int window_width, int window_height);

// True once the game-mode screen (not the fallback window) is up.
bool in_game_mode();

// Leaves game mode if the game is in it, restoring the desktop's mode. Safe to
// call any number of times, from any exit path.
void restore_display();

// Makes Ctrl+C, SIGTERM and any exit() restore the display mode first.
void install_display_restorers();
