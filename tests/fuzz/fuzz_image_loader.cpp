// Fuzz target: any bytes as a picture file, read through the game's loader.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "media/image.h"

namespace {

// Keeps the read of every pixel from being optimised away.
std::uint8_t pixel_sink = 0;

std::string scratch_file()
{
    return "/tmp/eggwalk-fuzz-image-" + std::to_string(getpid()) + ".bmp";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = scratch_file();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    SDL_Surface* image = load_image(path.c_str());
    if (image != nullptr) {
        // Touch every byte the game hands to OpenGL.
        const std::uint8_t* pixels = (const std::uint8_t*)image->pixels;
        for (int i = 0; i < image->pitch * image->h; i++)
            pixel_sink ^= pixels[i];
        SDL_FreeSurface(image);
    }
    return 0;
}
