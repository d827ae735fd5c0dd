// screen_text.h -- reads the wording of a full-screen menu from the art folder
#pragma once

#include <string>
#include <vector>

struct ScreenLine {
    std::string kind;   // title, subtitle, key, cast, pad (a game controller), heading, text, footer
    std::string key;    // key cap or cast member, for key, cast and footer lines
    std::string text;
};

struct ScreenText {
    std::string scene;  // which background and decoration to draw
    std::vector<ScreenLine> lines;
};

// Reads a screen file: one "kind rest" per line, "key | text" for key, cast and
// footer lines, '#' comment lines. Throws std::runtime_error with file and line.
ScreenText read_screen_text(const std::string& path);
