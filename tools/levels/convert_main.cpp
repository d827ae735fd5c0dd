// convert_main.cpp -- eggwalk-level-convert: turns one .map source into the game's level file
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "level_source.h"

namespace {

int usage()
{
    std::fprintf(stderr, "usage: eggwalk-level-convert LEVEL.map LEVEL.dat\n");
    return 2;
}

}  // namespace

// Exit status is 2 for a wrong argument count, 1 for any open, parse or write failure and 0 on
// success.
int main(int argc, char** argv)
{
    if (argc != 3)
        return usage();
    const std::string source_path = argv[1];
    const std::filesystem::path out_path = argv[2];

    // Binary mode hands the parser the file's bytes unchanged.
    std::ifstream in(source_path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "eggwalk-level-convert: cannot open %s\n", source_path.c_str());
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();

    // The source path goes to the parser so its messages can name the file; every error is
    // printed, not only the first.
    SourceRead read = parse_map_source(text.str(), source_path);
    if (!read.ok()) {
        for (const std::string& error : read.errors)
            std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }

    // Written beside the target and renamed, so a failed run never leaves half a level.
    std::error_code ignored;
    // A folder that cannot be made surfaces as the write failure below, so its error is ignored
    // here.
    if (out_path.has_parent_path())
        std::filesystem::create_directories(out_path.parent_path(), ignored);
    std::filesystem::path temp_path = out_path;
    temp_path += ".tmp";
    {
        std::ofstream out(temp_path, std::ios::binary | std::ios::trunc);
        out << level_file_text(read.level);
        if (!out.flush()) {
            std::fprintf(stderr, "eggwalk-level-convert: cannot write %s\n", temp_path.c_str());
            return 1;
        }
    }
    std::error_code error;
    // rename replaces an existing level file at out_path with the new one.
    std::filesystem::rename(temp_path, out_path, error);
    if (error) {
        std::fprintf(stderr, "eggwalk-level-convert: cannot write %s: %s\n", out_path.c_str(),
                     error.message().c_str());
        return 1;
    }
    return 0;
}
