/*
 * Checks the way from a dressed avatar to a stored post. The clothing check names the parts an
 * outfit lacks and refuses or accepts it. A camera press is stopped by unpaid items or by that
 * check; otherwise it runs a timed capture that opens the compose panel, copies the outfit to a
 * second avatar and blanks the first. The compose listener keeps the callback it is given, and the
 * tests call it later as the caption upload, which rates the outfit and moves the story on. The
 * upload works from the second avatar, so the capture has to finish first.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "core/gamedata/VLGameData.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "platform/views/PopupRecord.h"
#include "posting/compose/UploadImagePanelManager.h"
#include "posting/rating/VLRatingRandomGenerator.h"
#include "posting/rating/VLRatingSystem.h"
#include "scenes/common/AvatarBuilder.h"
#include "shell/ShellServicesFixture.h"
#include "wardrobe/TestWardrobe.h"
#include "wardrobe/dressup/LMGameUIManager.h"
#include "wardrobe/dressup/LMVerifyClothing.h"
#include "posting/capture/ScreenshotClickEffectsClass.h"

namespace vellora {
namespace {

using wardrobetest::Gender;
using wardrobetest::Item;
using wardrobetest::Type;
using Location = VLStoryData::Location;

// Items of every kind the check looks at, in both catalogues at the same ids: 1 top, 2 dress, 3 bottom,
// 4 leggings, 5 shoes, 6 inner top, 7 inner bottom, 8 beard (male; a necklace for her), 9 hairstyle.
std::shared_ptr<VLGenderSpecificData> CheckData() {
    std::map<std::int32_t, WardrobeItem> female, male;
    const std::pair<std::int32_t, Type> types[] = {{1, Type::Top},      {2, Type::FullDress}, {3, Type::Bottom},
                                                   {4, Type::Leggings}, {5, Type::Shoes},     {6, Type::TopInner},
                                                   {7, Type::BottomInner}, {9, Type::Hairstyle}};
    for (const auto& [id, type] : types) female[id] = male[id] = Item(id, type);
    male[8] = Item(8, Type::Beard);
    return wardrobetest::GenderData(female, male);
}

// One story at `location`, casual.
VLStoryData StoryAt(Location location) {
    VLStoryData stories;
    // The three lists run in parallel, one entry to a story, so they must stay the same length.
    stories.storyDescription = {"A day out"};
    stories.storyLocation = {location};
    stories.situation = {VLStoryData::Situation::Casual};
    return stories;
}

class DressupGameTest : public testing::ShellServicesTest {
protected:
    DressupGameTest() {
        VLPlayerData::gender(Gender::Female);
        engine::Node& root = TestScene().CreateRoot("Game");
        stories = &root.AddComponent<VLStoryManager>();
        // Both genders point at the one story member. Assigning to story in a test changes what
        // the manager reads, with no need to set the pointers again.
        stories->StoryData = {&story, &story};
        stories->PlayerData = &player;
        verify = &root.AddComponent<LMVerifyClothing>();
        verify->StoryManager = stories;
        verify->GenderSpecificData = data.get();
    }

    // The warning template with its two labels and buttons.
    void AddWarning() {
        engine::Node& node = TestScene().CreateRoot(LMVerifyClothing::WarningTemplate);
        auto& popup = views->RegisterTemplate(LMVerifyClothing::WarningTemplate, node);
        // Slot order matters: the recorded labels are the message first and the caption Close
        // second.
        for (int i = 0; i < 2; ++i) popup.AddLabelSlot(node.AddChild("Label" + std::to_string(i)).AddComponent<engine::Text>());
        for (int i = 0; i < 2; ++i) popup.AddButtonSlot(node.AddChild("Button" + std::to_string(i)).AddComponent<engine::Button>());
    }

    std::shared_ptr<VLGenderSpecificData> data = CheckData();
    std::shared_ptr<VLLocationData> backgrounds = wardrobetest::Backgrounds();
    VLStoryData story = StoryAt(Location::Party);
    VLPlayerData player;
    VLStoryManager* stories = nullptr;
    LMVerifyClothing* verify = nullptr;
};

TEST_F(DressupGameTest, TheCheckNamesWhatAnOutfitLacksInHairTopBottomShoesOrder) {
    struct Case {
        Gender gender;
        std::vector<std::int32_t> worn;
        std::string missing;
    };
    // The missing parts are joined with commas and the first takes a capital. For {9, 3} hair and
    // a bottom are present, which leaves "Top, shoes missing!"; an empty string means the outfit
    // is complete.
    const Case cases[] = {
        {Gender::Female, {0, 41, 43, 66, 67}, "Top, bottom, shoes missing!"},  // her starter outfit
        {Gender::Male, {60, 116}, "Top, bottom, shoes missing!"},              // his
        {Gender::Female, {}, "Hair, top, bottom, shoes missing!"},
        {Gender::Female, {9, 3}, "Top, shoes missing!"},
        {Gender::Female, {9, 1, 3, 5}, ""},
        {Gender::Female, {9, 2, 5}, ""},                  // a dress is top and bottom
        {Gender::Female, {9, 1, 4, 5}, ""},               // leggings are a bottom
        {Gender::Female, {9, 1, 7, 5}, "Bottom missing!"},  // an inner bottom is not
        {Gender::Female, {9, 6, 3, 5}, "Top missing!"},   // her inner top is no top
        {Gender::Male, {9, 6, 3, 5}, ""},                 // his is
        {Gender::Male, {8, 1, 3, 5}, "Hair missing!"},    // a beard is no hair
        {Gender::Female, {9, 1, 3, 5, 500, -1}, ""},      // ids the catalogue lacks count as nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.worn));
        // Gender is passed besides the catalogue because the same inner top counts as a top for
        // him and not for her.
        EXPECT_EQ(LMVerifyClothing::MissingParts(data->Wardrobe(c.gender), c.worn, c.gender), c.missing);
    }
}

TEST_F(DressupGameTest, AnIncompleteOutfitIsRefusedWithTheWarningAndACompleteOneAnnounced) {
    AddWarning();
    int missing = 0, complete = 0;
    auto s1 = verify->clothesMissing.Subscribe([&] { ++missing; });
    auto s2 = verify->noClothesMissing.Subscribe([&] { ++complete; });

    EXPECT_FALSE(verify->CheckValidClothing({9, 1}));
    ASSERT_EQ(views->Popups().size(), 1u);
    const platform::PopupRecord& warning = *views->Popups().back();
    EXPECT_EQ(warning.templateName, "WarningMessagePopUp");
    EXPECT_EQ(warning.labels, (std::vector<std::string>{"Bottom, shoes missing!", "Close"}));
    EXPECT_TRUE(warning.shown);
    EXPECT_EQ(warning.buttonActions, 2u);
    EXPECT_EQ(missing, 1);

    EXPECT_TRUE(verify->CheckValidClothing({9, 1, 3, 5}));
    EXPECT_EQ(complete, 1);
    EXPECT_EQ(views->Popups().size(), 1u);
}

TEST_F(DressupGameTest, TheBeachTakesAnyOutfitAndAMissingWarningRefusesQuietly) {
    int events = 0;
    auto s1 = verify->clothesMissing.Subscribe([&] { ++events; });
    auto s2 = verify->noClothesMissing.Subscribe([&] { ++events; });
    testsupport::LogCapture log;
    // No template is registered here. The outfit is still refused, but an error is logged in place
    // of the popup and clothesMissing stays silent.
    EXPECT_FALSE(verify->CheckValidClothing({9}));
    EXPECT_TRUE(log.Contains("Popup not exist!"));

    story = StoryAt(Location::Beach);
    EXPECT_TRUE(verify->CheckValidClothing({}));
    // The beach accepts even an empty outfit, and noClothesMissing is not raised for it either, so
    // a listener cannot count on an event after every accepted check.
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(views->Popups().empty());
}

TEST_F(DressupGameTest, ARatingGivesItsQualityByStrictSteps) {
    // A bound belongs to the lower step: 8.0 is still Positive and 8.01 is Best. A rating below
    // zero falls into Worst.
    const std::pair<float, DressQuality> cases[] = {
        {-3.0f, DressQuality::Worst},   {2.0f, DressQuality::Worst},    {2.5f, DressQuality::Negative},
        {4.0f, DressQuality::Negative}, {6.0f, DressQuality::Neutral},  {6.5f, DressQuality::Positive},
        {8.0f, DressQuality::Positive}, {8.01f, DressQuality::Best},    {10.0f, DressQuality::Best},
    };
    for (const auto& [rating, quality] : cases) {
        SCOPED_TRACE(rating);
        EXPECT_EQ(LMGameUIManager::QualityOf(rating), quality);
    }
}

// The game with its two avatars, over views of every main-menu panel, and a compose listener that keeps the
// callback it is handed.
class CaptureTest : public DressupGameTest {
protected:
    // The parts are wired before the one frame runs, and the avatar is dressed after it, so the
    // tests start from a known outfit and an empty event list.
    CaptureTest() {
        MainMenuPanels();
        engine::Node& nav = TestScene().CreateRoot("Navigation");
        navigation = &nav.AddComponent<VLNavigationSystem>();
        engine::Node& gameNode = TestScene().CreateRoot("DressupGame");
        game = &gameNode.AddComponent<LMGameUIManager>();
        auto& history = gameNode.AddComponent<VLRatingRandomGenerator>();
        rating = &gameNode.AddComponent<VLRatingSystem>();
        dressupAvatar = &BuildAvatar("GameAvatar");
        uploadAvatar = &BuildAvatar("UploadAvatar");
        rating->GenderSpecificData = data.get();
        rating->RatingRandomGenerator = &history;
        rating->StoryManager = stories;
        // The rating looks at the upload avatar, not at the one being dressed, so it depends on
        // the capture having copied the outfit over.
        rating->AvatarDressupManager = uploadAvatar;
        game->navigationSystem = navigation;
        game->DressupAvatar = dressupAvatar;
        game->UploadAvatar = uploadAvatar;
        game->GameData = &gameData;
        game->StoryManager = stories;
        game->RatingSystem = rating;
        game->VerifyClothing = verify;
        // The two payment hooks are replaced: a test sets unpaid to choose the answer, and
        // invoices counts how often the invoice was opened.
        game->calculateTotalCost = [this] { return unpaid; };
        game->displayInvoice = [this] { ++invoices; };
        flash = &TestScene().CreateRoot("Flash");
        auto& effects = gameNode.AddComponent<ScreenshotClickEffectsClass>();
        effects.EffectsCanvasGroup = &flash->AddComponent<engine::CanvasGroup>();
        game->screenshotClickEffects = &effects;
        flash->SetActive(false);
        compose_ = UploadImagePanelManager::onSetupUploadPanelManager.Subscribe(
            [this](UserPostType type, UploadImagePanelManager::CaptionCallback callback) {
                setups.push_back(type);
                // The callback stays empty until the compose panel is set up, so a test checks
                // upload before calling it.
                upload = std::move(callback);
            });
        Frames(1);
        // Clears whatever was worn before; the four items of Outfit then cover hair, top, bottom
        // and shoes, enough for the clothing check to pass.
        dressupAvatar->SetBlank();
        for (const std::int32_t id : Outfit) dressupAvatar->SetItem(id);
        dressupAvatar->SetSkinColor(2);
        // Throws away the events of the setup, so that a later TakeEvents does not return them.
        TakeEvents();
    }

    VLAvatarDressupManager& BuildAvatar(const std::string& name) {
        engine::Node& node = TestScene().CreateRoot(name);
        node.Rect().PlaceAt({0.0f, 0.0f, 200.0f, 400.0f});
        return AvatarBuilder::Build(node, *data, *backgrounds);
    }

    bool Visible(const std::string& view) const { return views->IsVisible("MainMenu", view); }

    static constexpr std::int32_t Outfit[] = {9, 1, 3, 5};

    VLGameData gameData;
    engine::Node* flash = nullptr;
    VLNavigationSystem* navigation = nullptr;
    LMGameUIManager* game = nullptr;
    VLRatingSystem* rating = nullptr;
    VLAvatarDressupManager* dressupAvatar = nullptr;
    VLAvatarDressupManager* uploadAvatar = nullptr;
    bool unpaid = false;
    int invoices = 0;
    std::vector<UserPostType> setups;
    UploadImagePanelManager::CaptionCallback upload;
    // Declared last and so destroyed first, before the list and the callback its listener writes
    // to.
    engine::Subscription compose_;
};

TEST_F(CaptureTest, TheCaptureOpensTheComposePanelThenDrawsTheOutfitThenBlanksTheGameAvatar) {
    navigation->ShowPanel(VLNavigationSystem::PanelType::DressupPanel, true);
    const std::vector<std::int32_t> worn = dressupAvatar->GetItemIDs();
    game->CameraButtonClick();
    game->CameraButtonClick();  // a second press while the capture runs changes nothing
    EXPECT_TRUE(game->IsCapturing());
    EXPECT_TRUE(flash->ActiveSelf()) << "the camera flashes";
    // The waits add up: nothing has opened at 0.2 seconds, the compose panel is up at 0.3, the
    // outfit is drawn by 0.55 and the game avatar is blank by 0.8.
    Seconds(0.2);
    EXPECT_TRUE(setups.empty());
    EXPECT_TRUE(Visible("DressupPanel"));

    Seconds(0.1);
    EXPECT_EQ(setups, std::vector<UserPostType>{UserPostType::dressup});
    EXPECT_TRUE(Visible("UploadImagePanel"));
    EXPECT_TRUE(upload);
    // The panel opens over an empty upload avatar; the outfit follows in a later step.
    EXPECT_TRUE(uploadAvatar->GetItemIDs().empty());

    Seconds(0.25);
    EXPECT_EQ(uploadAvatar->GetItemIDs(), worn);
    EXPECT_EQ(uploadAvatar->currentBackgroundID, static_cast<std::int32_t>(Location::Party));
    EXPECT_EQ(uploadAvatar->SkinToneInt, 2);
    EXPECT_EQ(dressupAvatar->GetItemIDs(), worn);

    Seconds(0.25);
    // Blank is not empty: the avatar goes back to its five starter items.
    EXPECT_EQ(dressupAvatar->GetItemIDs(), (std::vector<std::int32_t>{0, 66, 41, 43, 67})) << "blank again";
    EXPECT_FALSE(game->IsCapturing());
    // One setup for two presses shows that the second was dropped, not queued.
    EXPECT_EQ(setups.size(), 1u);
    EXPECT_EQ(invoices, 0);
    Seconds(0.3);
    EXPECT_FALSE(flash->ActiveSelf()) << "the white is gone after a second";
}

TEST_F(CaptureTest, UnpaidItemsOpenTheInvoiceAndAnIncompleteOutfitStaysInTheGame) {
    unpaid = true;
    // The outfit is complete here, so it is the unpaid cost alone that stops the capture, before
    // the flash.
    game->CameraButtonClick();
    EXPECT_EQ(invoices, 1);
    EXPECT_FALSE(game->IsCapturing());
    EXPECT_FALSE(flash->ActiveSelf()) << "nothing is taken";

    unpaid = false;
    // The starter items lack top, bottom and shoes, so this press gets past the payment question
    // and fails the clothing check.
    dressupAvatar->SetBlank();
    game->CameraButtonClick();
    // A second is longer than the whole capture, so a run that had started by mistake would show
    // in setups by now.
    Seconds(1.0);
    EXPECT_TRUE(setups.empty());
    EXPECT_FALSE(game->IsCapturing()) << "the camera works again";
    EXPECT_EQ(dressupAvatar->GetItemIDs(), (std::vector<std::int32_t>{0, 66, 41, 43, 67}));
}

TEST_F(CaptureTest, UploadStoresTheRatedCapturedOutfitAndMovesTheStoryOn) {
    VLStoryData two = StoryAt(Location::Party);
    two.storyDescription.push_back("The next day");
    two.storyLocation.push_back(Location::Gym);
    two.situation.push_back(VLStoryData::Situation::Formal);
    stories->StoryData = {&two, &two};
    game->CameraButtonClick();
    Seconds(1.0);
    ASSERT_TRUE(upload);
    TakeEvents();

    upload("Party time!");
    const float rated = store->GetFloat("RatingValue0", -100.0f);
    EXPECT_NE(rated, -100.0f) << "the rating joined the history";
    EXPECT_EQ(VLGameData::CurrentDressQuality(), LMGameUIManager::QualityOf(rated));
    const VLGameData::GameImageData slot{0};
    EXPECT_EQ(slot.Description(), "Party time!");
    // The stored situation is that of the first story, Casual, although the story has moved on to
    // the formal one by now. The post has to take its values before the story advances.
    EXPECT_EQ(slot.Situation(), static_cast<std::int32_t>(VLStoryData::Situation::Casual));
    EXPECT_EQ(slot.DressDetails(), uploadAvatar->GetItemIDs());
    EXPECT_EQ(slot.AvatarBackgroundID(), static_cast<std::int32_t>(Location::Party));
    EXPECT_EQ(slot.AvatarSkinTone(), 2);
    EXPECT_EQ(stories->GetDescription(), "The next day");
    EXPECT_FALSE(Visible("DressupPanel"));

    // One item event per frame, in slot order: the first at once.
    std::vector<testing::SentEvent> used = TakeEvents();
    // The upload sends the first item's event itself; the others wait and go out one a frame.
    EXPECT_EQ(used.size(), 1u);
    // Twelve frames have to be enough to send the remaining events; an item left over would make
    // the comparison below fail.
    for (int frame = 0; frame < 12; ++frame) {
        Frames(1);
        const std::vector<testing::SentEvent> sent = TakeEvents();
        EXPECT_LE(sent.size(), 1u);
        used.insert(used.end(), sent.begin(), sent.end());
    }
    std::vector<testing::SentEvent> expected;
    for (const std::int32_t id : slot.DressDetails()) {
        expected.push_back(Event(ANALYTICS_EVENTS::WARDROBE_ITEM_USED, {{"id", id}}));
    }
    EXPECT_EQ(used, expected);
}

TEST_F(CaptureTest, AnUploadWithoutCaptionStoresNothingButTheStoryStillMovesOn) {
    game->CameraButtonClick();
    Seconds(1.0);
    ASSERT_TRUE(upload);
    // Fixes the starting point, so the 1 read below can come from this upload alone.
    player.StoryProgress(0);
    testsupport::LogCapture log;
    upload("");
    EXPECT_TRUE(log.Contains("Dress Up description not selected!"));
    EXPECT_TRUE(VLGameData::GameImageData{0}.DressDetails().empty());
    EXPECT_EQ(player.StoryProgress(), 1) << "past the one story: the next read wraps it";
    EXPECT_EQ(store->GetInt("CurrentRatingCapacity", 0), 1) << "rated all the same";
}

}  // namespace
}  // namespace vellora
