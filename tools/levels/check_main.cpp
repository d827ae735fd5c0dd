// check_main.cpp -- eggwalk-level-check: proves shipped levels winnable and prints their figures
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "level/countdown.h"
#include "level/level_file.h"
#include "level_check.h"
#include "level_pictures.h"
#include "level_source.h"

namespace {

// Edge length in pixels of one grid cell in the minimaps that --thumbs writes.
constexpr int THUMBNAIL_CELL_PIXELS = 4;

// An empty string means that output was not asked for.
struct Options {
    std::string maps_dir;
    std::string curve_png;
    std::string thumbs_dir;
    std::string table_md;
    bool walks = false;
    std::vector<std::string> level_files;
};

int usage()
{
    std::fprintf(stderr,
                 "usage: eggwalk-level-check --maps DIR [--curve FILE.png] [--thumbs DIR] [--table FILE.md]\n"
                 "                           [--walks] levelN.dat...\n"
                 "Checks each level file (names come from DIR/levelN.map) and prints a table row per level;\n"
                 "--walks also prints the held keys of each level's walk without charms.\n");
    return 2;
}

// Reads the whole file as raw bytes; returns false only when it cannot be opened.
bool read_file(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream contents;
    contents << in.rdbuf();
    text = contents.str();
    return true;
}

// "levelN.dat" gives N; anything else gives 0.
int level_number_of(const std::string& path)
{
    std::string stem = std::filesystem::path(path).stem().string();
    // rfind at position 0 is a prefix test; a bare "level" stem has no digits and gives 0.
    if (stem.rfind("level", 0) != 0 || stem.size() == 5)
        return 0;
    int number = 0;
    for (char c : stem.substr(5)) {
        // Stopping once number exceeds 1000 keeps a long digit run from overflowing; e.g.
        // "level12.dat" gives 12, while "level1x.dat" and "level0.dat" give 0 and count as
        // misnamed.
        if (c < '0' || c > '9' || number > 1000)
            return 0;
        number = number * 10 + (c - '0');
    }
    return number;
}

// name stays "?" and theme -1 when the level or its source could not be read.
struct Row {
    int number;
    std::string name;
    int theme;
    LevelReport report;
};

std::string charms_text(const LevelReport& r)
{
    return std::to_string(r.speed_charms) + " speed, " + std::to_string(r.time_charms) + " time";
}

}  // namespace

// Exit status is 2 for bad arguments, 1 when any level fails or the table or curve cannot be
// written, and 0 otherwise.
int main(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; i++) {
        std::string arg = argv[i];
        // Takes the next argument as the flag's value; a value flag given last returns usage. A
        // repeated flag keeps its last value.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc)
                return false;
            into = argv[++i];
            return true;
        };
        if (arg == "--maps") {
            if (!value(options.maps_dir)) return usage();
        } else if (arg == "--curve") {
            if (!value(options.curve_png)) return usage();
        } else if (arg == "--thumbs") {
            if (!value(options.thumbs_dir)) return usage();
        } else if (arg == "--walks") {
            options.walks = true;
        } else if (arg == "--table") {
            if (!value(options.table_md)) return usage();
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "eggwalk-level-check: unknown option %s\n", arg.c_str());
            return usage();
        } else {
            options.level_files.push_back(arg);
        }
    }
    if (options.maps_dir.empty() || options.level_files.empty())
        return usage();

    const CheckLimits limits;
    std::vector<Row> rows;
    bool all_passed = true;
    std::printf("%-5s %-22s %-7s %5s %5s  %-16s %13s %13s %13s\n", "level", "name", "theme", "eggs", "cats",
                "charms", "ideal", "keyboard", "with charms");
    for (const std::string& path : options.level_files) {
        // Every failure is appended as a problem rather than stopping the run, so one bad level
        // fails its row and the others are still checked.
        Row row{level_number_of(path), "?", -1, {}};
        std::string text;
        if (row.number == 0) {
            row.report.problems.push_back("the file name is not levelN.dat");
        } else if (!read_file(path, text)) {
            row.report.problems.push_back("cannot read the level file");
        } else {
            LevelFile level = parse_level_text(text);
            row.report = check_level(level, limits, row.number);
            // -1 marks a file that did not parse, whose theme field cannot be relied on.
            row.theme = level.error.empty() ? level.theme : -1;
            // The theme is compared only when the number names a game level and the file parsed.
            if (expected_theme(row.number) < 0)
                row.report.problems.push_back("the game has no level " + std::to_string(row.number));
            else if (level.error.empty() && level.theme != expected_theme(row.number))
                row.report.problems.push_back(std::string("level ") + std::to_string(row.number) + " must be " +
                                              theme_word(expected_theme(row.number)) + ", the file says " +
                                              theme_word(level.theme));

            // The level's display name comes from its .map source, not the .dat file.
            std::string map_path = options.maps_dir + "/level" + std::to_string(row.number) + ".map";
            std::string source;
            if (!read_file(map_path, source)) {
                row.report.problems.push_back("cannot read its source " + map_path);
            } else {
                SourceRead read = parse_map_source(source, map_path);
                if (!read.ok())
                    row.report.problems.push_back("its source does not read: " + read.errors.front());
                // The name is taken even when the source has errors, from whatever the parse
                // filled in.
                row.name = read.level.name;
            }
            // Only parsed levels have a grid to draw.
            if (!options.thumbs_dir.empty() && level.error.empty()) {
                std::error_code ignored;  // a folder that cannot be made shows up as a failed write
                std::filesystem::create_directories(options.thumbs_dir, ignored);
                std::string thumb = options.thumbs_dir + "/level" + std::to_string(row.number) + ".png";
                std::string error = write_minimap_png(level.grid, level.theme, THUMBNAIL_CELL_PIXELS, thumb);
                if (!error.empty())
                    row.report.problems.push_back(error);
            }
        }
        const LevelReport& r = row.report;
        // Figures that check_level never reached keep their zero defaults, so a failed level still
        // prints a complete row.
        std::printf("%5d %-22s %-7s %5d %5d  %-16s %6.1f s %3.0f %% %6.1f s %3.0f %% %6.1f s %3.0f %%  %s\n",
                    row.number, row.name.c_str(), theme_word(row.theme), r.egg_cells, r.cats, charms_text(r).c_str(),
                    r.route_seconds, r.countdown_share * 100, r.walk.walk_seconds, r.keyboard_share * 100,
                    r.walk_with_charms.countdown_seconds(), r.with_charms_share * 100, r.passed() ? "ok" : "FAILS");
        for (const std::string& problem : r.problems)
            std::printf("      %s: %s\n", path.c_str(), problem.c_str());
        // Runs exist only when a walk without charms was found.
        if (options.walks && r.walk.reachable) {
            std::printf("      walk:");
            for (const KeyRun& run : r.walk.runs)
                std::printf(" %s %d", heading_word(run.heading), run.steps);
            std::printf("\n");
        }
        all_passed = all_passed && r.passed();
        // Failed levels are kept too, so the table and curve list every level given.
        rows.push_back(row);
    }

    if (!options.table_md.empty()) {
        // If the file cannot be opened, the stream stays failed and the flush check below reports
        // it.
        std::ofstream md(options.table_md);
        md << "| Level | Name | Theme | Eggs | Cats | Charms | Ideal | At the keyboard | With charms |\n";
        md << "|---:|---|---|---:|---:|---|---:|---:|---:|\n";
        // snprintf cuts a row longer than 319 characters, e.g. one with a very long name.
        char line[320];
        for (const Row& row : rows) {
            const LevelReport& r = row.report;
            std::snprintf(line, sizeof line,
                          "| %d | %s | %s | %d | %d | %s | %.1f s (%.0f %%) | %.1f s (%.0f %%) | %.1f s (%.0f %%) |\n",
                          row.number, row.name.c_str(), theme_word(row.theme), r.egg_cells, r.cats,
                          charms_text(r).c_str(), r.route_seconds, r.countdown_share * 100, r.walk.walk_seconds,
                          r.keyboard_share * 100, r.walk_with_charms.countdown_seconds(), r.with_charms_share * 100);
            md << line;
        }
        if (!md.flush()) {
            std::fprintf(stderr, "eggwalk-level-check: cannot write %s\n", options.table_md.c_str());
            return 1;
        }
    }
    if (!options.curve_png.empty()) {
        std::vector<CurvePoint> points;
        const double countdown = COUNTDOWN_MS / 1000.0;
        for (const Row& row : rows) {
            const LevelReport& r = row.report;
            // The band uses the same bounds as check_level: target minus below_target up to target
            // plus above_target, capped at max_keyboard_share; for level 1 with the defaults, 0.13
            // to 0.25 of the countdown.
            double target = target_share(row.number, limits);
            points.push_back({row.number, row.theme, r.route_seconds, r.walk.walk_seconds,
                              r.walk_with_charms.countdown_seconds(), (target - limits.below_target) * countdown,
                              std::min(target + limits.above_target, limits.max_keyboard_share) * countdown});
        }
        std::string error = write_curve_png(points, countdown, options.curve_png);
        if (!error.empty()) {
            std::fprintf(stderr, "eggwalk-level-check: %s\n", error.c_str());
            return 1;
        }
    }
    // Failing levels do not stop the table and curve from being written; they only set the exit
    // status.
    return all_passed ? 0 : 1;
}
