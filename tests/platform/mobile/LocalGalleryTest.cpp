/*
 * Saves small pictures through LocalGallery and reads the PNG files back with SDL_image to compare
 * them byte for byte. Save adds a newly numbered file to the pictures folder each time, while
 * KeepForSharing overwrites a single file outside it. The failure cases cover bad folders, bad
 * pixel data and scripted failures, and expect an empty result, a logged error and nothing left on
 * disk.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <string>

#include "LogCapture.h"
#include "TempDir.h"
#include "platform/mobile/LocalGallery.h"

namespace platform {
namespace {

// 3 x 2 pixels, each a different colour, so that a swapped channel, row or column shows.
engine::Pixels Sample() {
    engine::Pixels picture;
    picture.width = 3;
    picture.height = 2;
    // The values stay within a byte for i from 0 to 5: red climbs from 0 to 200 and green falls
    // from 255 to 105. The first two pixels are (0, 255, 10) and (40, 225, 200).
    for (int i = 0; i < 6; ++i) {
        picture.rgb.push_back(static_cast<std::uint8_t>(40 * i));
        picture.rgb.push_back(static_cast<std::uint8_t>(255 - 30 * i));
        picture.rgb.push_back(static_cast<std::uint8_t>(i % 2 ? 200 : 10));
    }
    return picture;
}

// The picture a PNG file holds, read back by the image library.
engine::Pixels Decode(const std::filesystem::path& file) {
    engine::Pixels picture;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return picture;
    // The loader may choose another pixel layout, so the surface is converted to plain red, green,
    // blue bytes. The conversion makes a new surface, which is why the loaded one can be freed at
    // once.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    picture.width = rgb->w;
    picture.height = rgb->h;
    for (int y = 0; y < rgb->h; ++y) {
        // A row in memory may be padded: three pixels need 9 bytes, but the pitch can be 12.
        // Stepping by pitch and copying w * 3 bytes leaves the padding out.
        const auto* row = static_cast<const std::uint8_t*>(rgb->pixels) + y * rgb->pitch;
        picture.rgb.insert(picture.rgb.end(), row, row + rgb->w * 3);
    }
    SDL_FreeSurface(rgb);
    return picture;
}

TEST(LocalGalleryTest, EachSaveIsANewPngOfThePictureAndTheSharedOneIsReplacedOutsideTheGallery) {
    testsupport::TempDir device;
    LocalGallery gallery(device.Path());
    const engine::Pixels picture = Sample();

    const auto first = gallery.Save(picture);
    const auto second = gallery.Save(picture);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, device / "pictures" / "Vellora-1.png");
    EXPECT_EQ(*second, device / "pictures" / "Vellora-2.png");
    const engine::Pixels back = Decode(*first);
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rgb, picture.rgb);

    // One changed byte is enough to tell which of the two shared pictures is in the file.
    engine::Pixels other = picture;
    other.rgb[0] = 7;
    ASSERT_EQ(gallery.KeepForSharing(picture), device / LocalGallery::SharedFile);
    ASSERT_EQ(gallery.KeepForSharing(other), device / LocalGallery::SharedFile);
    EXPECT_EQ(Decode(device / LocalGallery::SharedFile).rgb, other.rgb) << "the last shared picture";
    // Counts the folder's entries. Two means that only the saves went there and the shared picture
    // did not.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(device / "pictures"), {}), 2);
}

TEST(LocalGalleryTest, APictureThatCannotBeWrittenIsNothingAndLeavesNoFile) {
    testsupport::TempDir device;
    engine::Pixels torn = Sample();
    // Leaves 17 bytes where 3 x 2 pixels of three channels need 18.
    torn.rgb.pop_back();
    struct Case {
        std::string what;
        std::filesystem::path folder;
        engine::Pixels picture;
        int failures;
    };
    std::ofstream(device / "blocked") << "a file where the folder would be";
    const Case cases[] = {
        {"no device folder", {}, Sample(), 0},
        {"the folder cannot be made", device / "blocked", Sample(), 0},
        {"pixels short of the size", device.Path(), torn, 0},
        {"an empty picture", device.Path(), engine::Pixels{}, 0},
        {"told to fail", device.Path(), Sample(), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::LogCapture log;
        LocalGallery gallery(c.folder);
        // Each case makes two calls, Save and KeepForSharing, and each uses up one scripted
        // failure; that is why the last case asks for 2. The others ask for 0 and must fail
        // because of their own input.
        gallery.FailNext(c.failures);
        EXPECT_FALSE(gallery.Save(c.picture));
        EXPECT_FALSE(gallery.KeepForSharing(c.picture));
        EXPECT_FALSE(log.Errors().empty());
    }
    // Several cases share this device folder, so checking once after the loop covers them all. Not
    // even an empty pictures folder may remain.
    EXPECT_FALSE(std::filesystem::exists(device / "pictures"));
    EXPECT_FALSE(std::filesystem::exists(device / LocalGallery::SharedFile));
    LocalGallery recovered(device.Path());
    recovered.FailNext(1);
    EXPECT_FALSE(recovered.Save(Sample()));
    // The failed save did not use up a number, so the first file that succeeds is still Vellora-1.
    EXPECT_EQ(recovered.Save(Sample()), device / "pictures" / "Vellora-1.png") << "only the next one failed";
}

}  // namespace
}  // namespace platform
