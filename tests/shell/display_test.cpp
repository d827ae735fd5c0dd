// Fitting the 800 x 600 picture into a window of another size.
#include <gtest/gtest.h>

#include "shell/display.h"

namespace {

struct FitCase {
    int window_width, window_height;
    PictureFit expected;
};

TEST(FitPicture, KeepsTheAspectCentredWithBarsBesideIt)
{
    // Zoom is the smaller of the two window-to-picture ratios. For 1920 x 1080 that is min(2.4,
    // 1.8) = 1.8, giving 1440 x 1080 with (1920 - 1440) / 2 = 240 px bars. For 640 x 600 the zoom
    // is 0.8, giving height 480 and y 60.
    const FitCase cases[] = {
        {800, 600, {0, 0, 800, 600, 1.0f}},
        {1280, 1024, {0, 32, 1280, 960, 1.6f}},
        {1920, 1080, {240, 0, 1440, 1080, 1.8f}},
        {1024, 768, {0, 0, 1024, 768, 1.28f}},
        {640, 600, {0, 60, 640, 480, 0.8f}},
    };
    for (const FitCase& c : cases) {
        PictureFit fit = fit_picture(c.window_width, c.window_height);
        EXPECT_EQ(fit.x, c.expected.x) << c.window_width << "x" << c.window_height;
        EXPECT_EQ(fit.y, c.expected.y) << c.window_width << "x" << c.window_height;
        EXPECT_EQ(fit.width, c.expected.width) << c.window_width << "x" << c.window_height;
        EXPECT_EQ(fit.height, c.expected.height) << c.window_width << "x" << c.window_height;
        // Zoom is compared within a few units in the last place, since 1.28 and 1.6 are not exact
        // in float.
        EXPECT_FLOAT_EQ(fit.zoom, c.expected.zoom) << c.window_width << "x" << c.window_height;
    }
}

}  // namespace
