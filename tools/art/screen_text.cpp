// screen_text.cpp -- reads the wording of a full-screen menu from the art folder
#include "screen_text.h"

#include <fstream>
#include <set>
#include <stdexcept>

namespace {

std::string trim(const std::string& s)
{
    // Strips spaces, tabs and carriage returns from both ends. A line holding only those becomes
    // empty.
    std::size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return "";
    std::size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

}  // namespace

ScreenText read_screen_text(const std::string& path)
{
    static const std::set<std::string> PLAIN{"title", "subtitle", "heading", "text", "pad"};
    static const std::set<std::string> PAIRED{"key", "cast", "footer"};
    std::ifstream file(path);
    if (!file)
        throw std::runtime_error("cannot open screen text " + path);
    ScreenText screen;
    std::string line;
    // number counts every line read, blanks and comments too, so error messages point at the
    // file's own line.
    for (int number = 1; std::getline(file, line); number++) {
        line = trim(line);
        if (line.empty() || line[0] == '#')
            continue;
        std::size_t space = line.find_first_of(" \t");
        std::string kind = line.substr(0, space);
        // A kind with nothing after it gets an empty rest and fails below.
        std::string rest = space == std::string::npos ? "" : trim(line.substr(space));
        auto fail = [&](const std::string& why) {
            throw std::runtime_error(path + ":" + std::to_string(number) + ": " + why);
        };
        if (rest.empty())
            fail("\"" + kind + "\" needs a value");
        if (kind == "scene") {
            // A later scene line replaces an earlier one.
            screen.scene = rest;
        } else if (PLAIN.count(kind)) {
            screen.lines.push_back({kind, "", rest});
        } else if (PAIRED.count(kind)) {
            std::size_t bar = rest.find('|');
            if (bar == std::string::npos)
                fail("expected \"" + kind + " KEY | TEXT\"");
            // Splits at the first bar, so "key Esc | quit" gives key "Esc" and text "quit".
            screen.lines.push_back({kind, trim(rest.substr(0, bar)), trim(rest.substr(bar + 1))});
        } else {
            fail("unknown line kind \"" + kind + "\"");
        }
    }
    // The missing-scene check runs only after the whole file has been read.
    if (screen.scene.empty())
        throw std::runtime_error(path + ": no \"scene\" line");
    return screen;
}
