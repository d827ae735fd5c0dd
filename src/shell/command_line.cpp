// command_line.cpp -- the game's own options, read before anything opens a window
#include "shell/command_line.h"

#include <string_view>

const char* const HELP_TEXT =
    "Usage: eggwalk [OPTION]... [GLUT OPTION]...\n"
    "Collect every egg before the clock runs out, and keep away from the cat.\n"
    "\n"
    "  --window             play in a window instead of full screen\n"
    "  --fullscreen         play full screen at 800x600 (the default)\n"
    "  --music-volume N     the menu and level music at N per cent of its\n"
    "                       volume (0 to 100; the default is 100)\n"
    "  --effects-volume N   the pick-up sounds and the growl at N per cent\n"
    "                       (0 to 100; the default is 100)\n"
    "  --mute               no sound at all\n"
    "  --help               show this help and exit\n"
    "  --version            show the game's version and exit\n"
    "\n"
    "GLUT's own options (-display DISPLAY, -geometry WxH+X+Y, -iconic, -direct,\n"
    "-indirect, -gldebug, -sync) are passed on to it.\n"
    "\n"
    "The same choices can be kept in $XDG_CONFIG_HOME/eggwalk/settings (by\n"
    "default ~/.config/eggwalk/settings) as lines such as \"window = yes\",\n"
    "\"music-volume = 60\" or \"mute = no\"; the command line wins. The game only\n"
    "reads that file.\n"
    "\n"
    "Keys: the arrows walk (with Shift held, in small steps). Space goes on from\n"
    "the slideshow, a level's card, game over, victory and the credits. On the\n"
    "main menu N starts a new game, I shows the instructions (B goes back) and\n"
    "Q or Esc quits. In play P pauses (as does leaving the game's window) and P\n"
    "again plays on; M growls, I skips the level and Q or Esc leaves it. After a\n"
    "lost level R tries again and Q gives up.\n"
    "\n"
    "Game controller: the D-pad or the left stick walks, in small steps while a\n"
    "shoulder button is held. A goes on (Space; N on the main menu, R after a\n"
    "lost level). B goes back (B on the instructions; Q after a lost level or in\n"
    "a paused game). X growls in play; Y shows the instructions from the main\n"
    "menu; Start skips the slideshow, starts a new game from the main menu, and\n"
    "pauses and resumes play. Nothing on the controller quits or skips a level.\n"
    "See eggwalk(6) for more.\n";

const char* const USAGE_HINT = "Try 'eggwalk --help' for more information.\n";

namespace {

// GLUT's standard options, left for glutInit to take.
constexpr const char* GLUT_OPTIONS_WITH_VALUE[] = {"-display", "-geometry"};
// These switches take no value and are passed on alone.
constexpr const char* GLUT_SWITCHES[] = {"-iconic", "-direct", "-indirect", "-gldebug", "-sync"};

// Each argument is compared whole, so "-display=:0" matches nothing here and is rejected by the
// single-dash branch.
template <size_t N>
bool listed(const char* const (&list)[N], std::string_view arg)
{
    for (const char* entry : list) {
        if (arg == entry)
            return true;
    }
    return false;
}

// Reads one --name[=value] option at argv[i], taking the next argument as
// the value of a volume; returns what is wrong, or nothing.
std::string read_long_option(CommandLine& line, int argc, const char* const* argv, int& i)
{
    std::string_view arg = argv[i];
    std::string_view name = arg.substr(2);
    std::string_view value;
    bool has_value = false;
    // The split is at the first '=': "--music-volume=60" gives name "music-volume" and value "60",
    // and "--mute=" gives an empty value that still counts as given.
    if (size_t equals = name.find('='); equals != std::string_view::npos) {
        value = name.substr(equals + 1);
        name = name.substr(0, equals);
        has_value = true;
    }
    // Only the bare forms count; "--help=yes" goes on to be tested as a choice name like any other
    // option.
    if (!has_value && (name == "help" || name == "version")) {
        (name == "help" ? line.show_help : line.show_version) = true;
        return "";
    }
    if (!is_choice_name(name))
        return "unknown option '" + printable(arg) + "'";
    // A bare switch means yes, so "--window" sets window to "yes".
    if (!has_value && is_switch_choice(name)) {
        value = "yes";
    } else if (!has_value) {
        if (i + 1 >= argc)
            return "--" + std::string(name) + " needs a number from 0 to 100";
        // The next argument is taken as the value whatever it looks like, and i skips it:
        // "--music-volume 60" uses both, while "--music-volume --mute" hands "--mute" to
        // set_choice.
        value = argv[++i];
    }
    std::string problem = set_choice(line.changes, name, value);
    // An empty problem from set_choice means the value was accepted; any other problem gets a
    // leading "--" so it reads as the option.
    return problem.empty() ? "" : "--" + problem;
}

}  // namespace

CommandLine parse_command_line(int argc, const char* const* argv)
{
    CommandLine line;
    // glut_arguments always starts with a program name, falling back to "eggwalk" when argc is 0
    // or argv[0] is null.
    line.glut_arguments.push_back(argc > 0 && argv[0] != nullptr ? argv[0] : "eggwalk");
    for (int i = 1; i < argc && line.error.empty(); i++) {
        std::string_view arg = argv[i];
        if (listed(GLUT_OPTIONS_WITH_VALUE, arg)) {
            if (i + 1 >= argc) {
                line.error = std::string(arg) + " needs a value";
                break;
            }
            // The |= keeps each flag set if its option appears again.
            line.names_display |= arg == "-display";
            line.sets_geometry |= arg == "-geometry";
            line.glut_arguments.push_back(argv[i]);
            // The option and its value go in as two entries, and i moves past the value:
            // "-geometry 640x480+0+0" adds both.
            line.glut_arguments.push_back(argv[++i]);
        } else if (listed(GLUT_SWITCHES, arg)) {
            line.glut_arguments.push_back(argv[i]);
        } else if (arg.size() > 2 && arg.substr(0, 2) == "--") {
            line.error = read_long_option(line, argc, argv, i);
        } else if (!arg.empty() && arg[0] == '-') {
            line.error = "unknown option '" + printable(arg) + "'";
        } else {
            // Any argument that does not start with '-', an empty one included, is refused here.
            line.error = "unexpected argument '" + printable(arg) + "' (the game takes options only)";
        }
    }
    // Options read before an error keep their effect, so "--help --bogus" returns show_help set
    // together with an error.
    return line;
}
