// sound_file.cpp -- a sound file opened for decoding, read through a stop check
#include "media/sound_file.h"

#include "core/stop_signal.h"

namespace {

SDL_RWops* inner_file(SDL_RWops* watched)
{
    return (SDL_RWops*)watched->hidden.unknown.data1;
}

}  // namespace

// (The size types of read and seek differ between SDL builds, hence auto.)
SDL_RWops* open_sound_file(const char* path)
{
    SDL_RWops* file = SDL_RWFromFile(path, "rb");
    if (file == nullptr)
        return nullptr;
    SDL_RWops* watched = SDL_AllocRW();
    if (watched == nullptr)
        return file;
    watched->hidden.unknown.data1 = file;
    watched->seek = [](SDL_RWops* context, auto offset, int whence) {
        return SDL_RWseek(inner_file(context), offset, whence);
    };
    // The stop check may put the desktop's mode back (X calls) and end the
    // process from inside this callback. That is safe only because every
    // sound is decoded whole by Mix_LoadWAV_RW (media/sound.cpp) on the
    // game's one thread. A file streamed while it plays (Mix_LoadMUS_RW and
    // the like) is read from SDL's mixing thread, where the display must not
    // be touched: such a file must be opened without this check.
    watched->read = [](SDL_RWops* context, void* buffer, auto size, auto count) {
        stop_if_signalled();
        return SDL_RWread(inner_file(context), buffer, size, count);
    };
    watched->write = [](SDL_RWops* context, const void* buffer, auto size, auto count) {
        return SDL_RWwrite(inner_file(context), buffer, size, count);
    };
    watched->close = [](SDL_RWops* context) {
        int result = SDL_RWclose(inner_file(context));
        SDL_FreeRW(context);
        return result;
    };
    return watched;
}
