/*
 * Checks the ways a display record is filled: from arguments with a picture, from arguments
 * without one, and from a stored gallery post by its id. Store writes a post through the gallery
 * into in-memory settings, and SetData(id) reads it back into the record. Meme and travel posts
 * also ask the pack double for a sprite, which the test completes by hand before it looks at the
 * picture.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "core/content/AssetManager.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/Settings.h"
#include "posting/ContentDoubles.h"
#include "posting/gallery/PackDouble.h"
#include "posting/gallery/VLDisplayImageData.h"

namespace vellora {
namespace {

class VLDisplayImageDataTest : public testsupport::EngineTest {
protected:
    // A capacity of 4 makes 0 to 3 the valid ids, which the last test relies on when it asks for
    // 4. The record starts with `earlier` as its picture, so a fill that leaves the picture alone
    // can be told from one that replaces it.
    VLDisplayImageDataTest() {
        gallery.MaximumCapacity = 4;
        record.galleryStorage = &gallery;
        record.memeData = &memes;
        record.travelData = &travel;
        record.GameSpriteHolder = testing::Picture("placeholder.svg");
        record.Image = earlier;
    }

    // A stored post of `type` in the next slot, with every field set apart from the defaults.
    int Store(GalleryImageType type, int genre, int templateOrPlace) {
        // The last argument goes into both imageID and imageTemp, so one helper serves memes and
        // travel posts. The result is the slot id to pass to SetData.
        VLGalleryStorageData::Post post;
        post.description = "Stored";
        post.totalLikes = 77;
        post.totalComments = 4;
        post.comments = {"a", "b"};
        post.imageType = type;
        post.imageID = templateOrPlace;
        post.imageGenre = genre;
        post.imageTemp = templateOrPlace;
        post.isBoosted = true;
        post.type = RewardType::FoodV2;
        post.dressDetail = {5, 6};
        post.avatarBackgroundID = 3;
        post.skinToneInt = 2;
        return gallery.AddToGallery(post);
    }

    // Members are built in declaration order, so the in-memory settings are registered before the
    // gallery and the record exist. `earlier` comes last but is ready by the time the constructor
    // body uses it.
    std::shared_ptr<platform::SettingsStore> store =
        scope.Use<platform::Settings>(std::make_shared<platform::MemorySettingsStore>());
    std::shared_ptr<testing::PackDouble> packs = scope.Use<platform::ContentPacks>(std::make_shared<testing::PackDouble>());
    // The cases below depend on these sizes: meme genre 4 with template 1 is found and genre 5 is
    // not, while travel 1 with place 2 is found and 0 with place 3 is not.
    testing::MemeDouble memes = testing::MemeDouble::Catalogue(5, 2, 1, 1);
    testing::TravelDouble travel = testing::TravelDouble::Catalogue(2, 3);
    VLGalleryStorageData gallery;
    VLDisplayImageData record;
    std::shared_ptr<const platform::Sprite> earlier = testing::Picture("earlier.svg");
};

TEST_F(VLDisplayImageDataTest, TheMemeAndTravelFillIsNoGalleryPostAndHasNoDressDetails) {
    // Both fields are set to gallery values first, so the checks prove that the fill clears them
    // and does not merely leave defaults.
    record.GalleryID = 2;
    record.IsBoosted = true;
    auto picture = testing::Picture("meme.svg");
    record.SetData("Caption", 10, 4, {""}, picture, 3, RewardType::MemeV1, 0, 4, 1);
    EXPECT_EQ(record.GalleryID, -1);
    EXPECT_FALSE(record.IsBoosted);
    EXPECT_FALSE(record.DressDetail.has_value());
    EXPECT_EQ(record.Image, picture);
    EXPECT_EQ(record.memeGenreID, 4);
    EXPECT_EQ(record.memeTemplateID, 1);
    EXPECT_EQ(record.ImageId, 3);
    EXPECT_EQ(record.RewardType, RewardType::MemeV1);
}

TEST_F(VLDisplayImageDataTest, ThePlainFillKeepsDressDetailsUnlessGivenAndMayShowThePlaceholder) {
    record.SetData("Look", 5, 4, {"c"}, RewardType::DressupV0, false, std::vector<std::int32_t>{1, 2}, 9, 3);
    EXPECT_EQ(record.DressDetail, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(record.AvatarBackgroundID, 9);
    EXPECT_EQ(record.Image, earlier);
    // Without dress details the background argument is ignored too: 1 is passed but 9 stays. The
    // flag, now true, puts the placeholder in place of the picture.
    record.SetData("Meal", 5, 4, {"c"}, RewardType::FoodV0, true, std::nullopt, 1, 0);
    EXPECT_EQ(record.DressDetail, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(record.AvatarBackgroundID, 9);
    EXPECT_EQ(record.Image, record.GameSpriteHolder);
}

TEST_F(VLDisplayImageDataTest, AGalleryFoodPostFillsEveryFieldButThePicture) {
    const int id = Store(GalleryImageType::Quest, 1, 1);
    record.SetData(id);
    EXPECT_EQ(record.GalleryID, id);
    EXPECT_EQ(record.Description, "Stored");
    EXPECT_EQ(record.TotalLikes, 77u);
    EXPECT_EQ(record.TotalComments, 4u);
    EXPECT_EQ(record.Comments, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(record.IsBoosted);
    EXPECT_EQ(record.RewardType, RewardType::FoodV2);
    EXPECT_EQ(record.DressDetail, (std::vector<std::int32_t>{5, 6}));
    EXPECT_EQ(record.AvatarBackgroundID, 3);
    EXPECT_EQ(record.SkinToneInt, 2);
    EXPECT_EQ(record.Image, earlier);
    // A food post asks for no sprite, so the picture the record had before stays.
    EXPECT_TRUE(packs->loads.empty());
}

TEST_F(VLDisplayImageDataTest, AGalleryMemeOrTravelPostFetchesItsPictureUnderItsCacheKey) {
    const struct {
        GalleryImageType type;
        int genre;
        int second;
        const char* key;
        platform::PackReference reference;
    } cases[] = {
        {GalleryImageType::Timed, 4, 1, "m|4|1", {"MemePack", "m4-1"}},
        {GalleryImageType::Shop, 1, 2, "t|1|2", {"TravelPack", "t1-2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Emptied for each case, so loads[0] is the request of this case and not of the one
        // before.
        packs->loads.clear();
        record.SetData(Store(c.type, c.genre, c.second));
        ASSERT_EQ(packs->loads.size(), 1u);
        EXPECT_EQ(packs->loads[0].reference, c.reference);
        auto picture = testing::Picture(std::string(c.key) + ".svg");
        // The picture arrives only here. Completing the request both sets it on the record and
        // stores it in the asset manager under the case's key.
        packs->loads[0].request->Complete(picture);
        EXPECT_EQ(record.Image, picture);
        EXPECT_EQ(AssetManager::Instance().GetSprite(c.key), picture);
    }
}

TEST_F(VLDisplayImageDataTest, AGalleryPostOutsideTheCatalogueOrOfNoImageTypeIsRefused) {
    // Storing succeeds in each of these lines; it is SetData that checks the catalogue and throws,
    // before any sprite is asked for.
    EXPECT_THROW(record.SetData(Store(GalleryImageType::Timed, 5, 0)), std::out_of_range);
    EXPECT_THROW(record.SetData(Store(GalleryImageType::Shop, 0, 3)), std::out_of_range);
    EXPECT_EQ(record.Image, earlier);
    const int id = Store(GalleryImageType::Quest, 0, 0);
    // Overwrites the stored type behind the gallery's back with a number that is no image type,
    // since Store can only write real ones.
    store->SetInt("galleryImageType" + std::to_string(id), 9);
    EXPECT_THROW(record.SetData(id), std::out_of_range);
    EXPECT_THROW(record.SetData(4), std::out_of_range);
    EXPECT_TRUE(packs->loads.empty());
}

}  // namespace
}  // namespace vellora
