/*
 * Tests a tool that brings both sides of each picture down to a multiple of four and saves the
 * results as numbered PNG files. The fixture points the device folder at a temporary directory and
 * puts the tool on a scene node; tests fill Textures, call ReSizeTexture and check its count, the
 * log and the files. Resample is static and is tested alone on a single row.
 */
#include <filesystem>
#include <memory>
#include <vector>

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TempDir.h"
#include "TestEngine.h"
#include "core/devtools/TextureResizer4.h"
#include "core/services/Global.h"
#include "engine/Node.h"
#include "platform/standinkit/DeviceFolder.h"

namespace vellora {
namespace {

// A picture whose left half is black and right half white.
engine::Pixels Halves(int width, int height) {
    engine::Pixels pixels;
    pixels.width = width;
    pixels.height = height;
    pixels.rgb.assign(static_cast<std::size_t>(width) * height * 3, 0);
    for (int y = 0; y < height; ++y) {
        // An odd width gives the middle column to the white half: for 203, columns 0 to 100 stay
        // black and 101 to 202 turn white.
        for (int x = width / 2; x < width; ++x) {
            for (int c = 0; c < 3; ++c) pixels.rgb[(static_cast<std::size_t>(y) * width + x) * 3 + c] = 255;
        }
    }
    return pixels;
}

class TextureResizer4Test : public testsupport::EngineTest {
protected:
    TextureResizer4Test() {
        Global::SetDebug(true);  // as in a run with the developer tools
        scope.Use<platform::DeviceFolder>(std::make_shared<platform::DeviceFolder>(device.Path()));
        resizer = &TestScene().CreateRoot("Resizer").AddComponent<TextureResizer4>();
    }
    std::filesystem::path Saved(int number) const {
        return device.Path() / "SavedImaged" / (std::to_string(number) + ".png");
    }

    testsupport::TempDir device;
    TextureResizer4* resizer = nullptr;
};

TEST_F(TextureResizer4Test, EachPictureIsSavedAtSizesLoweredToMultiplesOfFourInOrder) {
    // 203x150 is lowered to 200x148 and 64x65 to 64x64. Three across would become 0, so the second
    // picture is skipped and the count is 2.
    resizer->Textures = {Halves(203, 150), Halves(3, 40), Halves(64, 65)};
    testsupport::LogCapture log;
    EXPECT_EQ(resizer->ReSizeTexture(), 2);
    EXPECT_TRUE(log.Contains("New Width: 200 New Height: 148"));
    // Three pixels across have no multiple of 4: left out, and its number with it.
    EXPECT_TRUE(log.Contains("Picture 2 is smaller than 4 pixels across"));
    EXPECT_FALSE(std::filesystem::exists(Saved(2)));
    // TempTexture keeps the last picture resized, here the third.
    EXPECT_EQ(resizer->TempTexture.width, 64);
    EXPECT_EQ(resizer->TempTexture.height, 64);

    SDL_Surface* first = IMG_Load(Saved(1).c_str());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->w, 200);
    EXPECT_EQ(first->h, 148);
    SDL_FreeSurface(first);
    EXPECT_TRUE(std::filesystem::exists(Saved(3)));
}

TEST_F(TextureResizer4Test, ResamplingAveragesWhatEachPixelCovers) {
    // One row of greys 0, 90, 255 onto two pixels: each covers one and a half of them.
    engine::Pixels row;
    row.width = 3;
    row.height = 1;
    row.rgb = {0, 0, 0, 90, 90, 90, 255, 255, 255};
    // Each output pixel spans 3 / 2 = 1.5 source pixels: (0 + 0.5 * 90) / 1.5 = 30 and (0.5 * 90 +
    // 255) / 1.5 = 200.
    const engine::Pixels out = TextureResizer4::Resample(row, 2, 1);
    EXPECT_EQ(out.rgb, (std::vector<std::uint8_t>{30, 30, 30, 200, 200, 200}));
}

TEST_F(TextureResizer4Test, WithoutADeviceFolderNothingIsWritten) {
    // A DeviceFolder built without a path replaces the one from the fixture.
    scope.Use<platform::DeviceFolder>(std::make_shared<platform::DeviceFolder>());
    resizer->Textures = {Halves(8, 8)};
    testsupport::LogCapture log;
    EXPECT_EQ(resizer->ReSizeTexture(), 0);
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(device.Path() / "SavedImaged"));
}

}  // namespace
}  // namespace vellora
