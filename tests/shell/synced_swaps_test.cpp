// Choosing the GLX extension that syncs buffer swaps to the display's refresh.
#include <gtest/gtest.h>

#include "shell/synced_swaps.h"

namespace {

TEST(SyncedSwaps, ChoosesTheFirstOfExtMesaSgiThatTheDisplayOffers)
{
    const struct {
        const char* extensions;
        SwapControl expected;
    } cases[] = {
        {nullptr, SwapControl::NONE},
        {"", SwapControl::NONE},
        {"GLX_ARB_multisample GLX_OML_swap_method", SwapControl::NONE},
        {"GLX_SGI_swap_control GLX_MESA_swap_control GLX_EXT_swap_control", SwapControl::EXT},
        {"GLX_SGI_swap_control GLX_MESA_swap_control", SwapControl::MESA},
        {"GLX_SGI_swap_control", SwapControl::SGI},
        // Whole names only: a longer name that starts with one is not it.
        {"GLX_EXT_swap_control_tear GLX_SGI_swap_control", SwapControl::SGI},
        {"GLX_EXT_swap_control_tear GLX_EXT_swap_control", SwapControl::EXT},
        {"XGLX_MESA_swap_control", SwapControl::NONE},
        {"GLX_ARB_create_context GLX_MESA_swap_control ", SwapControl::MESA},
    };
    for (const auto& c : cases)
        EXPECT_EQ(choose_swap_control(c.extensions), c.expected) << (c.extensions ? c.extensions : "(none)");
}

}  // namespace
