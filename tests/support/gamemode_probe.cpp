// gamemode_probe.cpp -- opens the screen the way the game does and reports whether 800x600:16@75 full-screen mode was entered
//
// Prints "game_mode=<0|1> width=W height=H depth=D window=WxH rgb_bits=R,G,B" once the picture
// is on screen: the whole window cleared to --colour, with a 100x50 --marker block in
// the lower-left corner of the 800x600 picture. Then reports every key as
// "key=<code> shift=<0|1> ctrl=<0|1>", "special=<code> ..." and "special_up=<code>",
// until Escape ends it with status 0 (leaving full-screen mode first, so the screen
// mode is restored) or --hold-ms passes (status 3).
#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Colour {
    float r, g, b;
};

Colour clear_colour = {1.0f, 0.0f, 1.0f};
Colour marker_colour = {0.0f, 1.0f, 0.0f};
int hold_ms = 10000;
bool in_game_mode = false;
bool reported = false;

[[noreturn]] void usage_and_exit(const char* problem)
{
    std::fprintf(stderr, "gamemode_probe: %s\nusage: gamemode_probe [--colour R,G,B] [--marker R,G,B] [--hold-ms N]\n",
                 problem);
    std::exit(2);
}

Colour parse_colour(const char* text)
{
    int r = 0, g = 0, b = 0;
    char tail = 0;
    if (std::sscanf(text, "%d,%d,%d%c", &r, &g, &b, &tail) != 3 || r < 0 || r > 255 || g < 0 || g > 255 || b < 0 ||
        b > 255)
        usage_and_exit("a colour is three numbers 0-255 separated by commas");
    return {r / 255.0f, g / 255.0f, b / 255.0f};
}

void parse_arguments(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
            usage_and_exit(("missing value after " + arg).c_str());
        if (arg == "--colour") {
            clear_colour = parse_colour(argv[++i]);
        } else if (arg == "--marker") {
            marker_colour = parse_colour(argv[++i]);
        } else if (arg == "--hold-ms") {
            char* end = nullptr;
            const long ms = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || ms <= 0 || ms > 600000)
                usage_and_exit("--hold-ms wants 1 to 600000");
            hold_ms = static_cast<int>(ms);
        } else {
            usage_and_exit(("unknown argument " + arg).c_str());
        }
    }
}

void finish(int status)
{
    if (in_game_mode)
        glutLeaveGameMode();
    std::exit(status);
}

void report_screen()
{
    GLint red = 0, green = 0, blue = 0;
    glGetIntegerv(GL_RED_BITS, &red);
    glGetIntegerv(GL_GREEN_BITS, &green);
    glGetIntegerv(GL_BLUE_BITS, &blue);
    // freeglut only echoes the depth it was asked for; the colour bits are what the screen really has.
    std::printf("game_mode=%d width=%d height=%d depth=%d window=%dx%d rgb_bits=%d,%d,%d\n", in_game_mode ? 1 : 0,
                in_game_mode ? glutGameModeGet(GLUT_GAME_MODE_WIDTH) : 0,
                in_game_mode ? glutGameModeGet(GLUT_GAME_MODE_HEIGHT) : 0,
                in_game_mode ? glutGameModeGet(GLUT_GAME_MODE_PIXEL_DEPTH) : 0, glutGet(GLUT_WINDOW_WIDTH),
                glutGet(GLUT_WINDOW_HEIGHT), red, green, blue);
    std::fflush(stdout);
}

// The full-screen window covers the whole desktop, but the monitor shows only its
// top-left 800x600; keep the picture there (in a window it is the whole window).
void reshape(int width, int height)
{
    glViewport(0, height > 600 ? height - 600 : 0, 800, 600);
    (void)width;
}

void display()
{
    glClearColor(clear_colour.r, clear_colour.g, clear_colour.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 800, 0, 600, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3f(marker_colour.r, marker_colour.g, marker_colour.b);
    glRecti(0, 0, 100, 50);
    glutSwapBuffers();
    glFinish();
    // Reported only after the first swap, so whoever reads stdout knows the picture is up.
    if (!reported) {
        reported = true;
        report_screen();
    }
}

void report_key(const char* kind, int code)
{
    const int modifiers = glutGetModifiers();
    std::printf("%s=%d shift=%d ctrl=%d\n", kind, code, (modifiers & GLUT_ACTIVE_SHIFT) ? 1 : 0,
                (modifiers & GLUT_ACTIVE_CTRL) ? 1 : 0);
    std::fflush(stdout);
}

void keyboard(unsigned char key, int, int)
{
    report_key("key", key);
    if (key == 27)
        finish(0);
}

void special(int key, int, int)
{
    report_key("special", key);
}

void special_up(int key, int, int)
{
    report_key("special_up", key);
}

void give_up(int)
{
    std::fprintf(stderr, "gamemode_probe: no Escape within %d ms\n", hold_ms);
    finish(3);
}

} // namespace

int main(int argc, char** argv)
{
    glutInit(&argc, argv);
    parse_arguments(argc, argv);
    glutInitWindowSize(800, 600);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    glutGameModeString("800x600:16@75");
    glutEnterGameMode();
    in_game_mode = glutGameModeGet(GLUT_GAME_MODE_ACTIVE) != 0;
    if (!in_game_mode)
        glutCreateWindow("Eggwalk");
    glutReshapeFunc(reshape);
    glutDisplayFunc(display);
    glutKeyboardFunc(keyboard);
    glutSpecialFunc(special);
    glutSpecialUpFunc(special_up);
    glutTimerFunc(static_cast<unsigned>(hold_ms), give_up, 0);
    glutMainLoop();
    return 0;
}
