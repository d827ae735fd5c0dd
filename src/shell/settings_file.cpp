// settings_file.cpp -- the player's settings file: read at start-up, never written
#include "shell/settings_file.h"

#include <cstdio>
#include <memory>

namespace {

// Carriage return counts as a blank, so files with CRLF line endings read the same as files with
// LF endings.
constexpr std::string_view BLANKS = " \t\r";

std::string_view trimmed(std::string_view text)
{
    size_t first = text.find_first_not_of(BLANKS);
    // A line of blanks only becomes an empty view, which read_line treats as a blank line.
    if (first == std::string_view::npos)
        return {};
    size_t last = text.find_last_not_of(BLANKS);
    return text.substr(first, last - first + 1);
}

// Control bytes other than tab and carriage return do not belong in text.
bool is_binary(std::string_view line)
{
    for (char c : line) {
        unsigned char byte = (unsigned char)c;
        // NUL and every other control byte count as binary, and so does DEL; tab and carriage
        // return are allowed.
        if ((byte < 0x20 && byte != '\t' && byte != '\r') || byte == 0x7F)
            return true;
    }
    return false;
}

// What is wrong with one line, or an empty string when it was used (or is blank).
std::string read_line(std::string_view line, ChoiceChanges& changes)
{
    // The length is checked before the comment is cut off, so an overlong line is refused even if
    // most of it is comment.
    if (line.size() > SETTINGS_MAX_LINE)
        return "line too long (" + std::to_string(line.size()) + " characters)";
    // A '#' anywhere starts the comment, even inside a value; with no '#', find returns npos and
    // substr keeps the whole line.
    std::string_view content = trimmed(line.substr(0, line.find('#')));
    if (content.empty())
        return "";
    // The line splits at the first '='; "mute = on = off" gives the value "on = off", which
    // set_choice then rejects.
    size_t equals = content.find('=');
    if (equals == std::string_view::npos)
        return "expected 'name = value', not '" + printable(content) + "'";
    return set_choice(changes, trimmed(content.substr(0, equals)), trimmed(content.substr(equals + 1)));
}

}  // namespace

SettingsRead parse_settings(std::string_view text, const std::string& file_name)
{
    SettingsRead read;
    int line_number = 0;
    // A final line without a newline is still read, while a trailing newline adds no empty last
    // line because the loop stops once nothing is left.
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        line_number++;
        std::string where = "eggwalk: " + file_name + ":" + std::to_string(line_number) + ": ";
        if (is_binary(line)) {
            read.warnings.push_back(where + "not text; the rest of the file is ignored");
            // Only the lines after the binary one are dropped; the changes from earlier lines are
            // kept.
            break;
        }
        std::string problem = read_line(line, read.changes);
        if (!problem.empty())
            read.warnings.push_back(where + problem + "; the line is ignored");
    }
    return read;
}

std::string settings_file_path(const char* xdg_config_home, const char* home)
{
    // A relative or empty XDG_CONFIG_HOME is passed over: "config" falls back to HOME, while
    // "/cfg" gives "/cfg/eggwalk/settings".
    if (xdg_config_home != nullptr && xdg_config_home[0] == '/')
        return std::string(xdg_config_home) + "/eggwalk/settings";
    if (home != nullptr && home[0] != '\0')
        return std::string(home) + "/.config/eggwalk/settings";
    return "";
}

std::optional<std::string> read_settings_file(const std::string& path, bool& cut)
{
    cut = false;
    if (path.empty())
        return std::nullopt;
    // The unique_ptr closes the file on every return below.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (file == nullptr)
        return std::nullopt;
    // Reading one byte past the limit is what tells a file longer than the limit apart from one
    // that is exactly the limit.
    std::string text(SETTINGS_MAX_BYTES + 1, '\0');
    size_t length = std::fread(text.data(), 1, text.size(), file.get());
    if (std::ferror(file.get()))  // a folder, or a read error: as if there were no file
        return std::nullopt;
    cut = length > SETTINGS_MAX_BYTES;
    text.resize(cut ? SETTINGS_MAX_BYTES : length);
    return text;
}
