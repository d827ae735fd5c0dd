// sound_file.h -- a sound file opened for decoding
#pragma once

#include <SDL.h>

// Opens a sound file for SDL_mixer to decode whole (Mix_LoadWAV_RW) and close.
// On the desktop each block read first checks for a stop signal: a whole
// level track is decoded before it plays, which on a busy machine takes
// seconds, and a stop that arrives meanwhile is acted on at once instead of
// after it. The check acts on the calling thread, so a file SDL_mixer would
// stream from its mixing thread must not be opened here. In the browser
// (web_sound_file.cpp) the file is opened as it is. Null when it cannot be
// opened on the desktop; in the browser the handle is a table index and may be 0.
SDL_RWops* open_sound_file(const char* path);
