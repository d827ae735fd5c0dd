// start_options.cpp -- the player's choices at start-up: the settings file, then the command line
#include "shell/start_options.h"

#include <cstdio>
#include <cstdlib>

#include "core/fatal.h"
#include "shell/command_line.h"
#include "shell/display.h"
#include "shell/settings_file.h"

#ifndef EGGWALK_VERSION
#error "EGGWALK_VERSION names the game's version; the build defines it"
#endif

namespace {

// Status 2 for a bad command line, as opposed to 0 for help or version and 1 from fatal_exit.
constexpr int EXIT_USAGE = 2;

ChoiceChanges read_settings()
{
    std::string path = settings_file_path(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    bool cut = false;
    std::optional<std::string> text = read_settings_file(path, cut);
    if (!text)
        return {};
    // When the file was cut, everything after the last newline is dropped; with no newline at all,
    // the whole text is dropped.
    if (cut)  // the last line read is only the start of a line
        text->erase(text->rfind('\n') == std::string::npos ? 0 : text->rfind('\n') + 1);
    SettingsRead read = parse_settings(*text, path);
    // The warning about the cut comes after the per-line warnings, and the lines before it are
    // still applied.
    if (cut)
        read.warnings.push_back("eggwalk: " + path + ": longer than " + std::to_string(SETTINGS_MAX_BYTES / 1024) +
                                " KiB; only the lines before that are read");
    for (const std::string& warning : read.warnings)
        std::fprintf(stderr, "%s\n", warning.c_str());
    return read.changes;
}

}  // namespace

StartOptions read_start_options(int argc, char** argv)
{
    CommandLine line = parse_command_line(argc, argv);
    // A command-line error is reported before --help or --version is looked at, so a bad line ends
    // the run even if it also asks for help.
    if (!line.error.empty()) {
        std::fprintf(stderr, "eggwalk: %s\n%s", line.error.c_str(), USAGE_HINT);
        std::exit(EXIT_USAGE);
    }
    if (line.show_help || line.show_version) {
        std::fputs(line.show_help ? HELP_TEXT : "eggwalk " EGGWALK_VERSION "\n", stdout);
        std::exit(0);
    }
    StartOptions start;
    // Defaults first, then the settings file, then the command line; each later source overrides
    // only the choices it sets.
    start.choices = apply_changes(apply_changes(PlayerChoices{}, read_settings()), line.changes);
    start.glut_arguments = line.glut_arguments;
    start.sets_geometry = line.sets_geometry;
    // When the command line names a display itself, the check that DISPLAY is set is skipped.
    if (!line.names_display && !display_named())
        fatal_exit("no graphical display found (DISPLAY is not set); to try it anyway without a screen, "
                   "run: xvfb-run -s '-screen 0 800x600x16' eggwalk");
    return start;
}
