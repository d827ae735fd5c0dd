// web_sound_file.cpp -- a sound file opened for decoding, in the browser
//
// A page gets no stop signals, and the browser's SDL has no way to make a file
// handle of the game's own (SDL_AllocRW is not there), so the file is handed
// to SDL_mixer as it is.
#include "media/sound_file.h"

SDL_RWops* open_sound_file(const char* path)
{
    return SDL_RWFromFile(path, "rb");
}
