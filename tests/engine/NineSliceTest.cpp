#include <gtest/gtest.h>

#include "engine/art/NineSlice.h"

namespace {

using engine::Padding;
using engine::NineSlice;
using engine::PixelRect;

// A 30 x 30 picture with 10-pixel borders, drawn at three sizes with borders of 10 canvas pixels.
TEST(NineSliceTest, CornersKeepTheirSizeEdgesStretchAndSmallRectsShrinkTheBorders) {
    const Padding borders = Padding::All(10);
    struct Case {
        float width, height;
        float fit;
        std::size_t patches;
        PixelRect topLeft, bottomRight;  // target corners
        PixelRect centre;                // the centre's target, when there is room for one
    };
    const Case cases[] = {
        {100, 60, 1.0f, 9, {0, 0, 10, 10}, {90, 50, 10, 10}, {10, 10, 80, 40}},
        {20, 40, 1.0f, 6, {0, 0, 10, 10}, {10, 30, 10, 10}, {}},  // no room between the side borders
        {10, 16, 0.5f, 6, {0, 0, 5, 5}, {5, 11, 5, 5}, {}},  // borders halved to fit the width
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        float fit = NineSlice::Fit(borders, c.width, c.height);
        EXPECT_FLOAT_EQ(fit, c.fit);
        const Padding shown = Padding::All(10 * fit);
        auto patches = NineSlice::Patches(30, 30, borders, 0, 0, c.width, c.height, shown);
        ASSERT_EQ(patches.size(), c.patches);
        EXPECT_EQ(patches.front().source, (PixelRect{0, 0, 10, 10}));
        EXPECT_EQ(patches.front().target, c.topLeft);
        EXPECT_EQ(patches.back().source, (PixelRect{20, 20, 10, 10}));
        EXPECT_EQ(patches.back().target, c.bottomRight);
        if (c.patches == 9) {
            EXPECT_EQ(patches[4].source, (PixelRect{10, 10, 10, 10}));
            EXPECT_EQ(patches[4].target, c.centre);
        }
        // The patches tile the rect: no seams, no overlaps.
        int area = 0;
        for (const auto& patch : patches) area += patch.target.w * patch.target.h;
        EXPECT_EQ(area, static_cast<int>(c.width * c.height));
    }
}

TEST(NineSliceTest, FractionalRectsMeetOnWholePixels) {
    auto patches = NineSlice::Patches(30, 30, {10, 10, 10, 10}, 0.4f, 0.6f, 50.4f, 40.6f, {7.3f, 7.3f, 7.3f, 7.3f});
    ASSERT_EQ(patches.size(), 9u);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column + 1 < 3; ++column) {
            const PixelRect& left = patches[row * 3 + column].target;
            EXPECT_EQ(left.x + left.w, patches[row * 3 + column + 1].target.x);
        }
    }
    EXPECT_EQ(patches[0].target.x, 0);
    EXPECT_EQ(patches[8].target.x + patches[8].target.w, 50);
}

}  // namespace
