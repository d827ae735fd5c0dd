// synced_swaps.cpp -- the desktop screen's pace: synced swaps, and the window held to 75 pictures a second
#include "shell/synced_swaps.h"

#include <GL/glx.h>

#include <cstring>

#include "shell/frame_pace.h"
#include "shell/glut_bridge.h"

namespace {

// A name counts only as a whole word. strstr finds each occurrence, and a hit is kept only if it
// starts the string or follows a space, and ends the string or is followed by a space. In
// "GLX_EXT_swap_control_tear GLX_EXT_swap_control", the hit at 0 is followed by '_' and is
// skipped, and the second hit matches.
bool lists_extension(const char* extensions, const char* name)
{
    size_t length = std::strlen(name);
    // After a rejected hit, the search resumes just past it.
    for (const char* at = extensions; (at = std::strstr(at, name)) != nullptr; at += length) {
        bool starts_word = at == extensions || at[-1] == ' ';
        bool ends_word = at[length] == '\0' || at[length] == ' ';
        if (starts_word && ends_word)
            return true;
    }
    return false;
}

// Callers treat a null function pointer as "not available" and fall through to NONE.
template <typename Function>
Function look_up(const char* name)
{
    return reinterpret_cast<Function>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

}  // namespace

SwapControl choose_swap_control(const char* glx_extensions)
{
    // With no extension list, nothing is scanned.
    if (glx_extensions == nullptr)
        return SwapControl::NONE;
    // The order of these checks is the preference order: EXT wins when several are listed.
    if (lists_extension(glx_extensions, "GLX_EXT_swap_control"))
        return SwapControl::EXT;
    if (lists_extension(glx_extensions, "GLX_MESA_swap_control"))
        return SwapControl::MESA;
    if (lists_extension(glx_extensions, "GLX_SGI_swap_control"))
        return SwapControl::SGI;
    return SwapControl::NONE;
}

SwapControl request_synced_swaps()
{
    Display* display = glXGetCurrentDisplay();
    GLXDrawable window = glXGetCurrentDrawable();
    // Without a current display and drawable there is nothing to set an interval on, and EXT needs
    // the drawable itself.
    if (display == nullptr || window == None)
        return SwapControl::NONE;
    SwapControl control = choose_swap_control(glXQueryExtensionsString(display, DefaultScreen(display)));
    switch (control) {
    case SwapControl::EXT:
        if (auto set_interval = look_up<PFNGLXSWAPINTERVALEXTPROC>("glXSwapIntervalEXT")) {
            // Only EXT takes the display and drawable; MESA and SGI act on whatever is current.
            set_interval(display, window, 1);
            return control;
        }
        break;
    case SwapControl::MESA:
        if (auto set_interval = look_up<PFNGLXSWAPINTERVALMESAPROC>("glXSwapIntervalMESA")) {
            set_interval(1);
            return control;
        }
        break;
    case SwapControl::SGI:
        if (auto set_interval = look_up<PFNGLXSWAPINTERVALSGIPROC>("glXSwapIntervalSGI")) {
            set_interval(1);
            return control;
        }
        break;
    case SwapControl::NONE:
        break;
    }
    // Reached when no extension is listed, or when the listed one's function could not be looked
    // up.
    return SwapControl::NONE;
}

void pace_game_screen(bool game_mode)
{
    // The result is ignored. The pacer is installed in the window whatever the driver did, and
    // never in game mode.
    request_synced_swaps();
    if (!game_mode)
        set_frame_pacer(wait_for_next_frame);
}
