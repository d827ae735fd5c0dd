// The player's choices: the command line with GLUT's options passed through, the settings
// file with a warning for each line it cannot use, and the command line winning.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "asset_tree.h"
#include "shell/command_line.h"
#include "shell/settings_file.h"

namespace {

// Puts "eggwalk" in front as the program name, the way a real argv has it, so cases list only the
// arguments.
CommandLine parse(std::vector<const char*> args)
{
    args.insert(args.begin(), "eggwalk");
    return parse_command_line((int)args.size(), args.data());
}

struct GoodLine {
    std::vector<const char*> args;
    PlayerChoices expected;
    // The expected GLUT arguments leave out the program name; the loop below adds it back before
    // comparing.
    std::vector<std::string> glut;  // after the program name
};

TEST(CommandLine, OptionsSetTheirChoicesAndGlutKeepsItsOwn)
{
    // Later options override earlier ones, so "--window --fullscreen" and "--mute --mute=no" end
    // at the defaults. The "--music-volume=0" case expects the default effects volume, so it
    // passes only if that default is 100. In the last case, GLUT's options pass through in their
    // order while --window is taken out.
    const GoodLine cases[] = {
        {{}, {}, {}},
        {{"--window"}, {.window = true}, {}},
        {{"--window", "--fullscreen"}, {}, {}},
        {{"--fullscreen=no"}, {.window = true}, {}},
        {{"--music-volume", "50"}, {.music_volume = 50}, {}},
        {{"--music-volume=0", "--effects-volume", "100"}, {.music_volume = 0}, {}},
        {{"--effects-volume", "7"}, {.effects_volume = 7}, {}},
        {{"--mute"}, {.mute = true}, {}},
        {{"--mute", "--mute=no"}, {}, {}},
        {{"-display", ":3", "--window", "-geometry", "1000x500+0+0", "-sync", "-iconic", "-direct", "-indirect",
          "-gldebug"},
         {.window = true},
         {"-display", ":3", "-geometry", "1000x500+0+0", "-sync", "-iconic", "-direct", "-indirect", "-gldebug"}},
    };
    for (const GoodLine& c : cases) {
        CommandLine line = parse(c.args);
        std::string what = testing::PrintToString(std::vector<std::string>(c.args.begin(), c.args.end()));
        EXPECT_EQ(line.error, "") << what;
        // Changes are applied to a default PlayerChoices, so every field that no option names
        // should keep its default.
        PlayerChoices got = apply_changes({}, line.changes);
        EXPECT_EQ(got.window, c.expected.window) << what;
        EXPECT_EQ(got.music_volume, c.expected.music_volume) << what;
        EXPECT_EQ(got.effects_volume, c.expected.effects_volume) << what;
        EXPECT_EQ(got.mute, c.expected.mute) << what;
        std::vector<std::string> glut = {"eggwalk"};
        glut.insert(glut.end(), c.glut.begin(), c.glut.end());
        EXPECT_EQ(line.glut_arguments, glut) << what;
    }
    // These flags record that GLUT options naming a display and a geometry were passed.
    CommandLine glut = parse({"-display", ":3", "-geometry", "640x480"});
    EXPECT_TRUE(glut.names_display && glut.sets_geometry);
    EXPECT_TRUE(parse({"--help"}).show_help);
    EXPECT_TRUE(parse({"--version"}).show_version);
}

TEST(CommandLine, ABadOneIsReportedWithWhatIsWrong)
{
    // Volumes must be whole numbers from 0 to 100, and yes/no options take only those words. Stray
    // words, "--", and a value-taking GLUT option with no value are errors. In the last case the
    // control byte in the option comes back escaped as \x1B, so the message never carries the raw
    // byte.
    const std::pair<std::vector<const char*>, const char*> cases[] = {
        {{"--music-volume", "140"}, "--music-volume takes a whole number from 0 to 100, not '140'"},
        {{"--effects-volume=-1"}, "--effects-volume takes a whole number from 0 to 100, not '-1'"},
        {{"--music-volume", "50%"}, "--music-volume takes a whole number from 0 to 100, not '50%'"},
        {{"--music-volume"}, "--music-volume needs a number from 0 to 100"},
        {{"--window=maybe"}, "--window takes yes or no, not 'maybe'"},
        {{"--colour"}, "unknown option '--colour'"},
        {{"--help=yes"}, "unknown option '--help=yes'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--"}, "unknown option '--'"},
        {{"level3"}, "unexpected argument 'level3' (the game takes options only)"},
        {{"-display"}, "-display needs a value"},
        {{"--window", "--bad\x1b[2J"}, "unknown option '--bad\\x1B[2J'"},
    };
    for (const auto& [args, error] : cases)
        EXPECT_EQ(parse(args).error, error);
}

TEST(CommandLine, TheHelpNamesEveryOptionAndThePadsButtons)
{
    // The help text is checked by plain substring search, so each word only has to appear
    // somewhere in it.
    for (const char* word : {"--window", "--fullscreen", "--music-volume N", "--effects-volume N", "--mute",
                             "--help", "--version", "-display", "-geometry", "eggwalk/settings", "D-pad",
                             "shoulder", "Start"})
        EXPECT_NE(std::string(HELP_TEXT).find(word), std::string::npos) << word;
}

struct SettingsCase {
    const char* text;
    // The warning is what follows the "eggwalk: FILE:LINE: " prefix; the loop adds that prefix
    // when it compares.
    const char* warning;  // after "eggwalk: FILE:LINE: "
};

TEST(SettingsFile, EachBadLineIsWarnedAboutOnceAndIgnored)
{
    // The expected count of 215 is the 15 characters of "music-volume = " plus SETTINGS_MAX_LINE
    // zeros, so this case holds only if that constant is 200.
    const std::string long_line = "music-volume = " + std::string(SETTINGS_MAX_LINE, '0');
    const SettingsCase cases[] = {
        {"colour = red", "unknown setting 'colour'; the line is ignored"},
        {"music-volume = 140", "music-volume takes a whole number from 0 to 100, not '140'; the line is ignored"},
        {"effects-volume = loud", "effects-volume takes a whole number from 0 to 100, not 'loud'; the line is ignored"},
        {"music-volume =", "music-volume takes a whole number from 0 to 100, not ''; the line is ignored"},
        {"window = maybe", "window takes yes or no, not 'maybe'; the line is ignored"},
        {"window", "expected 'name = value', not 'window'; the line is ignored"},
        {"= yes", "unknown setting ''; the line is ignored"},
        {"--window = yes", "unknown setting '--window'; the line is ignored"},
        {"mute = \xC3\xA9", "mute takes yes or no, not '\\xC3\\xA9'; the line is ignored"},
        {long_line.c_str(), "line too long (215 characters); the line is ignored"},
        {"window = yes\x01", "not text; the rest of the file is ignored"},
        {"\x7F" "ELF\x02\x01\x01", "not text; the rest of the file is ignored"},
    };
    for (const SettingsCase& c : cases) {
        std::string text = std::string("# my settings\n\nmute = yes\n") + c.text + "\nwindow = yes\n";
        SettingsRead read = parse_settings(text, "/home/qo/.config/eggwalk/settings");
        ASSERT_EQ(read.warnings.size(), 1u) << c.text;
        EXPECT_EQ(read.warnings[0], std::string("eggwalk: /home/qo/.config/eggwalk/settings:4: ") + c.warning);
        EXPECT_EQ(read.changes.mute, true) << "the lines before are read";
        // A line that is not text stops reading for the rest of the file, so the trailing "window
        // = yes" is lost. Any other bad line is skipped alone.
        bool binary = std::string(c.warning).find("not text") == 0;
        EXPECT_EQ(read.changes.window.has_value(), !binary) << "the lines after are read, unless binary: " << c.text;
    }
}

TEST(SettingsFile, GoodLinesSetChoicesLaterOnesWinAndTheCommandLineWinsOverAll)
{
    const char* text =
        "# quieter music\n"
        "  music-volume = 60   # for the evenings\n"
        "effects-volume=80\r\n"
        "\tWINDOW_IS_NOT_A_NAME_CASE = yes\n"
        "window = Yes\n"
        "fullscreen = no\n"
        "music-volume = 40\n"
        "mute = off";
    // Reading trims leading whitespace, inline # comments and a trailing carriage return, and
    // accepts "Yes" and "off". Names are matched exactly, so the upper-case line is the single
    // warning.
    SettingsRead read = parse_settings(text, "settings");
    EXPECT_EQ(read.warnings.size(), 1u);
    // "fullscreen = no" sets window again after "window = Yes", and the later music-volume of 40
    // beats 60.
    PlayerChoices from_file = apply_changes({}, read.changes);
    EXPECT_TRUE(from_file.window);
    EXPECT_EQ(from_file.music_volume, 40);
    EXPECT_EQ(from_file.effects_volume, 80);
    EXPECT_FALSE(from_file.mute);

    // The command line is applied on top of the file's choices, so it wins wherever it names a
    // setting. Muting makes both percentages 0 while the stored volumes stay as set.
    PlayerChoices both = apply_changes(from_file, parse({"--fullscreen", "--music-volume=90", "--mute"}).changes);
    EXPECT_FALSE(both.window);
    EXPECT_EQ(both.music_volume, 90);
    EXPECT_EQ(both.effects_volume, 80) << "what the command line leaves alone keeps the file's value";
    EXPECT_TRUE(both.mute);
    EXPECT_EQ(music_percent(both), 0);
    EXPECT_EQ(effects_percent(both), 0);
    EXPECT_EQ(music_percent(from_file), 40);
}

TEST(SettingsFile, ItsPathFollowsTheXdgRules)
{
    // A config directory is used only when it is an absolute path. A null, empty or relative one
    // falls back to HOME/.config, and with no usable HOME there is no path at all.
    EXPECT_EQ(settings_file_path("/x/config", "/home/qo"), "/x/config/eggwalk/settings");
    EXPECT_EQ(settings_file_path(nullptr, "/home/qo"), "/home/qo/.config/eggwalk/settings");
    EXPECT_EQ(settings_file_path("", "/home/qo"), "/home/qo/.config/eggwalk/settings");
    EXPECT_EQ(settings_file_path("relative/config", "/home/qo"), "/home/qo/.config/eggwalk/settings");
    EXPECT_EQ(settings_file_path(nullptr, nullptr), "");
    EXPECT_EQ(settings_file_path(nullptr, ""), "");
}

TEST(SettingsFile, AMissingOrUnreadableFileIsNoErrorAndAHugeOneIsCut)
{
    std::string dir = make_temp_dir("eggwalk-settings");
    // cut starts true so the small-file read below shows that reading writes false back to it.
    bool cut = true;
    EXPECT_FALSE(read_settings_file(dir + "/missing", cut));
    // A missing file, a folder in its place and an empty path all give an empty result rather than
    // an error.
    EXPECT_FALSE(read_settings_file(dir, cut)) << "a folder where the file should be";
    EXPECT_FALSE(read_settings_file("", cut));
    std::string huge = dir + "/huge";
    // A file 10 bytes over SETTINGS_MAX_BYTES is read up to that limit, and cut is set.
    std::ofstream(huge) << std::string(SETTINGS_MAX_BYTES + 10, '#');
    std::optional<std::string> text = read_settings_file(huge, cut);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->size(), SETTINGS_MAX_BYTES);
    EXPECT_TRUE(cut);
    std::ofstream(dir + "/small") << "mute = yes\n";
    text = read_settings_file(dir + "/small", cut);
    EXPECT_EQ(text, "mute = yes\n");
    EXPECT_FALSE(cut);
    std::filesystem::remove_all(dir);
}

}  // namespace
