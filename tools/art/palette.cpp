// palette.cpp -- the named colours every picture is painted with, read from the art folder
#include "palette.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace {

// Shared between load_palette, which replaces the contents, and colour(), which reads them;
// palette_path is kept only for error messages.
std::map<std::string, Colour> named_colours;
std::string palette_path;

bool parse_hex(const std::string& text, Colour& out)
{
    // Exactly six hex digits with no '#' prefix; checking them first means stoul cannot throw.
    if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return false;
    unsigned long v = std::stoul(text, nullptr, 16);
    // Each byte is divided by 255: "ff8000" gives r 1, g 0.502, b 0.
    out = {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
    return true;
}

}  // namespace

void load_palette(const std::string& path)
{
    std::ifstream file(path);
    if (!file)
        throw std::runtime_error("cannot open palette " + path);
    palette_path = path;
    // Clearing the map means a second load keeps no names from the first.
    named_colours.clear();
    std::string line;
    for (int number = 1; std::getline(file, line); number++) {
        std::istringstream words(line);
        std::string name, hex, extra;
        // Blank lines, and lines whose first word starts with '#', are skipped.
        if (!(words >> name) || name[0] == '#')
            continue;
        Colour c;
        // A third word is allowed only as a '#' comment; a name that appears twice keeps its last
        // colour.
        if (!(words >> hex) || !parse_hex(hex, c) || (words >> extra && extra[0] != '#'))
            throw std::runtime_error(path + ":" + std::to_string(number) + ": expected \"name rrggbb\", got \"" +
                                     line + "\"");
        named_colours[name] = c;
    }
}

Colour colour(const std::string& name)
{
    auto found = named_colours.find(name);
    if (found == named_colours.end())
        throw std::runtime_error("palette " + palette_path + " has no colour \"" + name + "\"");
    return found->second;
}

Colour mix(Colour a, Colour b, double t)
{
    // t is not clamped, so values outside 0..1 extrapolate past a or b.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour scale(Colour c, double f)
{
    // Only the top is clamped; a negative f gives negative channels.
    return {std::min(1.0, c.r * f), std::min(1.0, c.g * f), std::min(1.0, c.b * f)};
}
