// main.cpp -- eggwalk_art: draws one group of the game's pictures into the data folder
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <map>
#include <string>
#include <vector>

#include "cards.h"
#include "hud.h"
#include "icon.h"
#include "palette.h"
#include "pause_banner.h"
#include "review.h"
#include "screens.h"
#include "slides.h"
#include "sprites.h"
#include "terrain.h"
#include "text.h"

namespace {

// parse fills these fields; an empty string means the flag was not given, which need() checks.
struct Options {
    std::string group;
    std::string data_dir;   // --data: the game's data folder
    std::string art_dir;    // --art: palette and screen texts
    std::string levels_dir; // --levels: the level source maps (cards only)
    std::string out_dir;    // --out: icons or review pictures
    std::vector<std::string> fonts;
};

// Printed after every parse error and after an unknown group, both of which exit with 2.
const char* USAGE =
    "usage: eggwalk_art GROUP --art DIR --font FILE [--font FILE...] [--data DIR] [--levels DIR] [--out DIR]\n"
    "GROUP: sprites | terrain | hud | slides | screens | pause | cards | icon | review\n";

// argv[1] is always taken as the group, and after it every flag must be followed by a value, so
// arguments are read in flag/value pairs.
bool parse(int argc, char** argv, Options& o, std::string& error)
{
    if (argc < 2) {
        error = "no group given";
        return false;
    }
    o.group = argv[1];
    // One lookup covers the four single-value flags: giving one of them twice keeps the last
    // value, while --font builds up a list.
    std::map<std::string, std::string*> single{
        {"--data", &o.data_dir}, {"--art", &o.art_dir}, {"--levels", &o.levels_dir}, {"--out", &o.out_dir}};
    for (int i = 2; i < argc; i++) {
        std::string flag = argv[i];
        // A flag in last place, with no value after it, is rejected rather than read past the end
        // of argv.
        if (i + 1 >= argc) {
            error = "missing value after " + flag;
            return false;
        }
        std::string value = argv[++i];
        if (flag == "--font")
            o.fonts.push_back(value);
        else if (single.count(flag))
            *single[flag] = value;
        else {
            error = "unknown option " + flag;
            return false;
        }
    }
    return true;
}

// Throwing, rather than returning a flag, sends a missing option through main's catch, which exits
// with 1.
void need(const std::string& value, const char* flag, const std::string& group)
{
    if (value.empty())
        throw std::runtime_error(std::string("group ") + group + " needs " + flag);
}

}  // namespace

// Exit codes: 2 for bad arguments or an unknown group, 1 for a missing option or a failed drawing,
// and 0 for success.
int main(int argc, char** argv)
{
    Options o;
    std::string error;
    if (!parse(argc, argv, o, error)) {
        std::fprintf(stderr, "eggwalk_art: %s\n%s", error.c_str(), USAGE);
        return 2;
    }
    try {
        // Every group needs --art, because the palette must be loaded before any drawing; colour()
        // throws for any name that is not in it.
        need(o.art_dir, "--art", o.group);
        load_palette(o.art_dir + "/palette.txt");
        register_fonts(o.fonts);
        const std::string& g = o.group;
        // icon is the only group that does not need --data; review needs both --data and --out.
        if (g == "sprites" || g == "terrain" || g == "hud" || g == "slides" || g == "screens" || g == "pause" ||
            g == "cards" || g == "review")
            need(o.data_dir, "--data", g);
        if (g == "sprites")
            write_sprites(o.data_dir);
        else if (g == "terrain")
            write_terrain(o.data_dir);
        else if (g == "hud")
            write_hud(o.data_dir);
        else if (g == "slides")
            write_slides(o.data_dir);
        else if (g == "screens")
            write_screens(o.data_dir, o.art_dir);
        else if (g == "pause")
            write_pause_banner(o.data_dir);
        else if (g == "cards") {
            need(o.levels_dir, "--levels", g);
            write_cards(o.data_dir, o.levels_dir);
        } else if (g == "icon") {
            need(o.out_dir, "--out", g);
            write_icon(o.out_dir);
        } else if (g == "review") {
            need(o.out_dir, "--out", g);
            write_review(o.data_dir, o.out_dir);
        } else {
            // An unknown group is found only after the palette and fonts have loaded, so a bad
            // --art is reported first.
            std::fprintf(stderr, "eggwalk_art: unknown group \"%s\"\n%s", g.c_str(), USAGE);
            return 2;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "eggwalk_art %s: %s\n", o.group.c_str(), e.what());
        return 1;
    }
    return 0;
}
