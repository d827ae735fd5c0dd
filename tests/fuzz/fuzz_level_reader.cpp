// Fuzz target: any bytes as a level file's text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "level/level_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    LevelFile level = parse_level_text(std::string_view((const char*)data, size));
    (void)level;
    return 0;
}
