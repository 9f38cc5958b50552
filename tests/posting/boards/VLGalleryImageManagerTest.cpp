/*
 * Checks one gallery tile on its own: how a look turns into visible parts, texts, colours and bar
 * fill, how a stored post gets its picture, and how a tap is passed on. The fixture wires a tile
 * to the design data, a small gallery, a travel catalogue and a content pack double; a test then
 * calls Init and reads the parts. Init comes in two forms, one taking start and wait times and one
 * taking the id of a stored post. A recorded pack load finishes only when the test completes it.
 * Separate tests cover text formatting and loading the design file.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TempDir.h"
#include "TestEngine.h"
#include "core/content/AssetManager.h"
#include "core/data/DataError.h"
#include "core/data/DataFolder.h"
#include "core/time/DisplayTime.h"
#include "engine/Node.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/Settings.h"
#include "posting/ContentDoubles.h"
#include "posting/boards/VLGalleryImageManager.h"
#include "posting/gallery/PackDouble.h"
#include "posting/gallery/VLGalleryStorageData.h"

namespace vellora {
namespace {

using Look = GalleryPanelDesignData::DisplayType;

// A tile with every part, over the shipped design data, a gallery of three posts and a travel catalogue.
class VLGalleryImageManagerTest : public testsupport::EngineTest {
protected:
    // The parts have to be in place before a test calls Init, which shows or hides them and writes
    // to them. The card node serves both as the tile's own node and as its imagePanel.
    VLGalleryImageManagerTest() {
        design = GalleryPanelDesignData::Load(DataFolder::Find() / GalleryPanelDesignData::DataFile);
        gallery.MaximumCapacity = 3;
        engine::Node& card = TestScene().CreateRoot("Tile");
        tile = &card.AddComponent<VLGalleryImageManager>();
        tile->galleryPanelDesignData = &design;
        tile->galleryStorage = &gallery;
        tile->travelData = &travel;
        tile->imagePanel = &card;
        tile->backgroundGradient = &card.AddChild("Background").AddComponent<engine::Gradient>();
        tile->barWithWaitTimerGo = &card.AddChild("Countdown");
        tile->barWithWaitTimerText = &tile->barWithWaitTimerGo->AddChild("Label").AddComponent<engine::Text>();
        // Sits on the countdown node itself, not on the likes bar that its field is named after.
        auto& countdown = tile->barWithWaitTimerGo->AddComponent<DisplayTime>();
        countdown.oneLineTime = true;
        tile->barWithWaitTimerLikesBarDisplayTime = &countdown;
        tile->barWithWaitTimerLikesBarGo = &tile->barWithWaitTimerGo->AddChild("LikesBar");
        tile->barWithWaitTimerLikesBarImage = &tile->barWithWaitTimerLikesBarGo->AddComponent<engine::Image>();
        tile->barWithWaitTimerGoldBarGo = &tile->barWithWaitTimerGo->AddChild("GoldBar");
        tile->barWithWaitTimerGoldBarImage = &tile->barWithWaitTimerGoldBarGo->AddComponent<engine::Image>();
        tile->barWithTextAndIconGo = &card.AddChild("Progress");
        tile->barWithTextAndIconText = &tile->barWithTextAndIconGo->AddComponent<engine::Text>();
        tile->barWithTextAndIconBarImage = &tile->barWithTextAndIconGo->AddChild("Bar").AddComponent<engine::Image>();
        tile->textWithIconGo = &card.AddChild("Info");
        tile->textWithIconText = &tile->textWithIconGo->AddComponent<engine::Text>();
        tile->textWithIconIcon = &tile->textWithIconGo->AddChild("Icon").AddComponent<engine::Image>();
        tile->GalleryImageHolder = &card.AddChild("Picture");
        tile->GalleryImageBorderGradient = &tile->GalleryImageHolder->AddComponent<engine::Gradient>();
        tile->NonAvatarGalleryImage = &tile->GalleryImageHolder->AddChild("Image").AddComponent<engine::Image>();
        tile->boostImage = &tile->GalleryImageHolder->AddChild("Boost");
        // Runs a frame so that the components have started before the first Init.
        Frames(1);
    }

    // Settings and packs are replaced in member initialisers, before the constructor body creates
    // the tile, so stored values stay in memory and picture loads reach the double.
    std::shared_ptr<platform::SettingsStore> store =
        scope.Use<platform::Settings>(std::make_shared<platform::MemorySettingsStore>());
    std::shared_ptr<testing::PackDouble> packs = scope.Use<platform::ContentPacks>(std::make_shared<testing::PackDouble>());
    testing::TravelDouble travel = testing::TravelDouble::Catalogue(3, 6);
    GalleryPanelDesignData design;
    VLGalleryStorageData gallery;
    VLGalleryImageManager* tile = nullptr;
};

// The doubled backslash in this source stands for one backslash followed by n, the two characters
// the design texts hold. Format turns that pair into a line break but leaves a backslash with t,
// and the non-numeric {x}, as they are. Placeholders may come in any order, and {2} with a single
// text given becomes empty.
TEST(VLGalleryImageManagerFormat, PlaceholdersTakeTheTextsAndBackslashNBreaksTheLine) {
    EXPECT_EQ(VLGalleryImageManager::Format("Meme post\\nready!", {}), "Meme post\nready!");
    EXPECT_EQ(VLGalleryImageManager::Format("{1} and {0}", {"a", "b"}), "b and a");
    EXPECT_EQ(VLGalleryImageManager::Format("in {0}{2}", {"5m"}), "in 5m") << "a placeholder without its text shows nothing";
    EXPECT_EQ(VLGalleryImageManager::Format("{x} \\t", {"a"}), "{x} \\t");
}

TEST_F(VLGalleryImageManagerTest, TheWeeklyGoldCountdownFillsTheGoldBarWithTheTimeInItsText) {
    const auto start = static_cast<std::uint64_t>(engine::Clock::Current().LocalTicks());
    // The label comes from the text passed in and not from the wait: 86,400,000 ms is one day, yet
    // the tile says 3 Days. The start is in clock ticks, while the wait is in milliseconds.
    tile->Init(Look::WeeklyRandomPremiumRewardNotReady, 4, {"3 Days"}, start, 86'400'000);
    EXPECT_TRUE(tile->barWithWaitTimerGo->ActiveSelf());
    EXPECT_FALSE(tile->textWithIconGo->ActiveSelf());
    EXPECT_TRUE(tile->barWithWaitTimerGoldBarGo->ActiveSelf());
    EXPECT_FALSE(tile->barWithWaitTimerLikesBarGo->ActiveSelf());
    EXPECT_EQ(tile->barWithWaitTimerText->GetText(), "Weekly gold in 3 Days");
    // The design's lists are indexed by look, and 15 is the entry of this one.
    EXPECT_EQ(tile->backgroundGradient->Colors(), design.backgroundGradient[15]);
    EXPECT_FALSE(tile->GalleryImageHolder->ActiveSelf()) << "no stored post";
    EXPECT_EQ(tile->ScriptIndex(), 4);

    testsupport::LogCapture log;
    // A countdown look with start and wait both zero is logged, but its text and bar are still
    // set. Using the same tile again also shows that a later Init replaces the label.
    tile->Init(Look::TimeNotReady, 1, {"5 Minutes"}, 0, 0);
    EXPECT_TRUE(log.Contains("Start and Wait Time Zero for Gallery Image Manager"));
    EXPECT_TRUE(tile->barWithWaitTimerLikesBarGo->ActiveSelf()) << "the look is drawn all the same";
    EXPECT_EQ(tile->barWithWaitTimerText->GetText(), "Meme post in 5 Minutes");
}

TEST_F(VLGalleryImageManagerTest, TextLooksShowTheirIconAndAQuestWithoutAnObjectiveFillsNothing) {
    tile->Init(Look::TimedReady, 2, {}, 0, 0);
    EXPECT_TRUE(tile->textWithIconGo->ActiveSelf());
    EXPECT_EQ(tile->textWithIconText->GetText(), "Meme post\nready!");
    EXPECT_EQ(tile->textWithIconIcon->Sprite(), design.icon[10]);

    // The pair is progress and objective. 3 of 0 must leave the bar empty instead of dividing by
    // zero; 1 of 4 below gives 0.25, which a float holds exactly, so plain equality works.
    tile->questProgress = [] { return std::pair<std::int32_t, std::int32_t>{3, 0}; };
    tile->Init(Look::QuestInProgress, 2, {"3/0"}, 0, 0);
    EXPECT_TRUE(tile->barWithTextAndIconGo->ActiveSelf());
    EXPECT_EQ(tile->barWithTextAndIconBarImage->FillAmount(), 0.0f);
    tile->questProgress = [] { return std::pair<std::int32_t, std::int32_t>{1, 4}; };
    tile->Init(Look::QuestInProgress, 2, {"1/4"}, 0, 0);
    EXPECT_EQ(tile->barWithTextAndIconBarImage->FillAmount(), 0.25f);
}

TEST_F(VLGalleryImageManagerTest, AStoredTravelPostFetchesItsPlaceUnderItsKeyAndTakesTheTravelBorder) {
    // Three GetID calls use up the gallery's capacity of 3, so id 1 is a stored post. Every
    // GalleryImageData(1) below is a separate temporary; the values come together because they are
    // kept under the post's id.
    for (int i = 0; i < 3; ++i) gallery.GetID();
    GalleryImageData(1).imageType(GalleryImageType::Shop);
    GalleryImageData(1).memeGenreID(2);
    GalleryImageData(1).imageID(5);
    gallery.CreateGalleryList();
    // This form of Init takes the stored post's id right after the look. The post's genre 2 and
    // image 5 then lead to pack entry t2-5 and, once that is loaded, to the sprite key t|2|5.
    tile->Init(Look::General, 1, 7, {});
    EXPECT_TRUE(tile->GalleryImageHolder->ActiveSelf());
    EXPECT_EQ(tile->GalleryImageBorderGradient->Colors(), design.backgroundGradient[14]);
    // ASSERT ends the test here if nothing was requested, as loads[0] below would otherwise read
    // past the end.
    ASSERT_EQ(packs->loads.size(), 1u);
    EXPECT_EQ(packs->loads[0].reference, (platform::PackReference{"TravelPack", "t2-5"}));
    auto picture = testing::Picture("place.svg");
    // The load stays open until this call. Completing it both registers the sprite under its key
    // and puts the picture on the tile.
    packs->loads[0].request->Complete(picture);
    EXPECT_EQ(AssetManager::Instance().GetSprite("t|2|5"), picture);
    EXPECT_EQ(tile->NonAvatarGalleryImage->ArtFile(), picture->file);
}

TEST_F(VLGalleryImageManagerTest, AStoredIdOutsideTheGalleryOrAMissingMemePictureDrawsNoPicture) {
    // A single GetID leaves a gallery that knows id 0 only, so post 5 lies outside it.
    gallery.GetID();
    gallery.CreateGalleryList();
    testsupport::LogCapture log;
    tile->Init(Look::General, 5, 0, {});
    EXPECT_FALSE(tile->GalleryImageHolder->ActiveSelf());
    EXPECT_TRUE(log.Contains("the gallery holds no post 5"));

    // Now the post exists but its image id is -1. That has to be logged and must not turn into a
    // pack request.
    GalleryImageData(0).imageID(-1);
    tile->Init(Look::General, 0, 0, {});
    EXPECT_TRUE(log.Contains("Gallery ImageID -1"));
    EXPECT_TRUE(packs->loads.empty());
}

// The tile keeps the look and number of its latest Init and hands both to clicked, which is how
// the receiver can tell which slot was meant.
TEST_F(VLGalleryImageManagerTest, ATapHandsTheLookAndNumberToTheBoard) {
    std::vector<std::pair<Look, std::int32_t>> taps;
    tile->clicked = [&taps](Look look, std::int32_t number) { taps.emplace_back(look, number); };
    tile->Init(Look::WeeklyRandomPremiumRewardReady, 6, {}, 0, 0);
    tile->ImageClicked();
    EXPECT_EQ(taps, (std::vector<std::pair<Look, std::int32_t>>{{Look::WeeklyRandomPremiumRewardReady, 6}}));
    // Switches off the tile's whole node, not just some of its parts.
    tile->DisableImage();
    EXPECT_FALSE(tile->GetNode().ActiveSelf());
}

TEST(GalleryPanelDesignDataLoad, TheEighteenLooksGoInTheirOrder) {
    testsupport::TempDir folder;
    const auto file = folder.Path() / "design.json";
    // The stream is a temporary, so the file is written and closed by the end of this statement,
    // before Load reads it. It lists one look where eighteen are needed, and Load has to throw
    // instead of accepting a partial design.
    std::ofstream(file) << R"({"looks": [{"look": "EventReadyToUnlock", "text": "", "icon": "", "backgroundGradient": ["#ffffff"]}]})";
    EXPECT_THROW(GalleryPanelDesignData::Load(file), DataError);
    const auto shipped = GalleryPanelDesignData::Load(DataFolder::Find() / GalleryPanelDesignData::DataFile);
    // Entry 16 still holds the backslash and the n as two characters; the line break is made
    // later, by Format.
    EXPECT_EQ(shipped.text[16], "Weekly gold\\nis ready!");
    EXPECT_EQ(shipped.backgroundGradient[0].front(), (engine::Color{200.0f / 255, 192.0f / 255, 214.0f / 255, 1.0f}));
}

}  // namespace
}  // namespace vellora
