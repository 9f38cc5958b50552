/*
 * Scene tests for the upload hub, run on a loaded main menu with a test clock and simulated
 * frames. The fixture loads the scene with the hub open; the tests then change the queue, the
 * player's data or the clock, tap nodes by path, and read back panel visibility, group alphas,
 * label texts and recorded popups or sounds. Results are read only after frames have run, so steps
 * come in the order change, frames, check. The clock and the frames are moved separately, which
 * lets an hour of upload time pass in about a second of frames.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameTest.h"
#include "LogCapture.h"
#include "TestEngine.h"
#include "core/rings/StackableItemsData.h"
#include "core/save/PlayerRecord.h"
#include "core/save/VLPlayerData.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "platform/audio/AudioManager.h"
#include "platform/settings/Settings.h"
#include "platform/views/PopupRecord.h"
#include "platform/views/Views.h"
#include "posting/boards/VLGalleryImageManager.h"
#include "posting/queue/PostQueueManager.h"
#include "scenes/boot/GameDataAssets.h"
#include "scenes/mainmenu/MainMenuSceneBuilder.h"
#include "shell/bars/VLBottomButtons.h"

namespace vellora {
namespace {

using Status = QueuedPost::QueuedPostStatus;

// Both prefixes end in a slash, so the tests append child paths to them directly.
const std::string Hub = "MainMenu/UploadPanel/Content/";
const std::string Tile0 = Hub + "Slots/Slot0/";

// The main menu as `--scene MainMenu` starts it, opening on the upload hub.
class UploadPanelSceneTest : public testsupport::GameTest {
protected:
    // The tutorial flag is set before the scene loads, so the hub already finds it on its first
    // showing.
    UploadPanelSceneTest() {
        // The first play's tutorials would cover the hub each time it shows again (tested on their own).
        PlayerRecord::Current().Change([](PlayerCloudData& data) { data.isMiniGamesTutorialComplete = true; });
        engine->Scenes().LoadScene(MainMenuSceneBuilder::SceneName);
        Frames(1);
    }

    // The path must lead to a node with a CanvasGroup, since the component is used without a null
    // check. A tile's states are told apart by alpha, whereas its buttons and particle are checked
    // with ActiveSelf.
    float AlphaAt(const std::string& path) { return At(path).GetComponent<engine::CanvasGroup>()->Alpha(); }
};

TEST_F(UploadPanelSceneTest, AQueuedPostCountsDownOnItsTileUntilItIsReady) {
    ASSERT_TRUE(Visible("UploadPanel"));
    EXPECT_TRUE(At("MainMenu/BottomPanel/UploadButton/Selected").ActiveSelf()) << "the hub's tab is highlighted";
    EXPECT_EQ(AlphaAt(Tile0 + "States/Default"), 1.0f);

    // The wait is given in milliseconds: 3'600'000 is one hour, shown as " 1h 0m 0s" before the
    // clock has moved.
    PostQueueManager::Instance().Slot(0).QueuePost(UserPostType::food, UserPost{}, RewardType::FoodV0,
                                                   Status::UPLOADING, 3'600'000);
    Frames(1);
    EXPECT_EQ(AlphaAt(Tile0 + "States/InProgress"), 1.0f);
    EXPECT_EQ(AlphaAt(Tile0 + "States/Default"), 0.0f);
    // The leading space is part of the label's text, so an exact comparison needs it.
    EXPECT_EQ(TextAt(Tile0 + "States/InProgress/Time"), " 1h 0m 0s");
    EXPECT_EQ(TextAt(Tile0 + "Actions/UploadNow/Label"), "31");
    EXPECT_TRUE(At(Tile0 + "Particle").ActiveSelf());

    // 3600 - 55 = 3545 s, which is 59m 5s. The 1.1 s of frames let the label refresh and do not
    // count against the wait, because only the clock does.
    clock->AdvanceSeconds(55);
    Seconds(1.1);
    EXPECT_EQ(TextAt(Tile0 + "States/InProgress/Time"), " 0h 59m 5s");

    // The clock is now 3655 s past the start, 55 s beyond the one-hour wait, so the tile has to
    // turn from counting to ready.
    clock->AdvanceSeconds(3'600);
    Seconds(1.1);
    EXPECT_EQ(AlphaAt(Tile0 + "States/Ready"), 1.0f);
    EXPECT_TRUE(At(Tile0 + "Actions/Collect").ActiveSelf());
    EXPECT_EQ(AlphaAt("MainMenu/BottomPanel/UploadButton/Badge"), 1.0f) << "one post ready to collect";
    EXPECT_EQ(TextAt("MainMenu/BottomPanel/UploadButton/Badge/Label"), "1");
}

TEST_F(UploadPanelSceneTest, TheBoardsWeeklyCountdownWaitsQuietlyWhileTheHubIsAwayAndFillsOnceItIsBack) {
    // The board sets its tiles up again every second, also while another panel covers the hub.
    testsupport::LogCapture log;
    platform::Views::Current().Hide("MainMenu", "UploadPanel", true);
    Seconds(3.0);
    // The text after << is evaluated only when the check fails, and then the log holds at least
    // the matching line, so front() is not reached on an empty log.
    EXPECT_FALSE(log.Contains("could not start")) << log.Lines().front().text;

    VLGalleryImageManager* weekly = nullptr;
    // Children without the board component are skipped by the null test; if several matched, the
    // last would be kept.
    for (const auto& tile : At(Hub + "Board").Children()) {
        auto* board = tile->GetComponent<VLGalleryImageManager>();
        if (board && board->Look() == GalleryPanelDesignData::DisplayType::WeeklyRandomPremiumRewardNotReady) weekly = board;
    }
    // An assertion rather than an expectation, because the pointer is dereferenced right below.
    ASSERT_NE(weekly, nullptr) << "a new player's gold is under way, a day to go";
    const float before = weekly->barWithWaitTimerGoldBarImage->FillAmount();
    // 43'200 s is twelve hours, half of the day's wait, so the bar should gain about 0.5. Asking
    // for more than 0.25 leaves room for where it started. The tile found while the hub was hidden
    // is read again after the hub returns, so the test relies on the board keeping its tile
    // objects.
    clock->AdvanceSeconds(43'200);
    platform::Views::Current().Show("MainMenu", "UploadPanel", true);
    Seconds(1.1);
    EXPECT_GT(weekly->barWithWaitTimerGoldBarImage->FillAmount(), before + 0.25f) << "half of the day's wait is filled";
}

TEST_F(UploadPanelSceneTest, AFreeTilesPlayButtonOpensAGameAndPutsTheHubAway) {
    // Nothing has been queued in this test, so slot 0 is free and offers its play button.
    Tap(Tile0 + "Actions/Play");
    EXPECT_TRUE(Visible("FoodGamePanel"));
    EXPECT_FALSE(Visible("UploadPanel"));
    EXPECT_FALSE(Visible("BottomPanel"));
}

// What each game's music was asked to do: "play" or "stop", in order.
std::vector<std::string> MusicActions(const std::string& sound) {
    // Filters the shared audio records down to one sound and keeps their order, so records of
    // other games do not disturb the result. The checks inside are expectations because an ASSERT
    // needs a function returning void.
    std::vector<std::string> actions;
    for (const auto& record : platform::AudioManager::Current().Records()) {
        if (record.sound != sound) continue;
        // The music must come from the panel belonging to the game. Any sound other than the food
        // and meme music is taken as the travel game's, so a further game would need its own case
        // here.
        EXPECT_EQ(record.source, "MainMenu/" +
                                     std::string(sound == "FoodGameMusic"   ? "FoodGamePanel"
                                                 : sound == "MemeGameMusic" ? "TopicPanel"
                                                                            : "SelectCountryPanel") +
                                     "/Music");
        EXPECT_TRUE(record.found);
        // Any action other than Play is reported as "stop".
        actions.push_back(record.action == platform::AudioRecord::Action::Play ? "play" : "stop");
    }
    return actions;
}

TEST_F(UploadPanelSceneTest, EachGameOpensWithItsMusicWhichStopsWhenItsPanelGoes) {
    const struct {
        const char* button;
        const char* panel;
        const char* music;
    } games[] = {{"Food", "FoodGamePanel", "FoodGameMusic"},
                 {"Meme", "TopicPanel", "MemeGameMusic"},
                 {"Travel", "SelectCountryPanel", "TravelGameMusic"}};
    platform::Views& views = platform::Views::Current();
    for (const auto& game : games) {
        // Adds the music's name to failures in this round, including those raised inside
        // MusicActions.
        SCOPED_TRACE(game.music);
        // The frames give wrongly started music a chance to show up in the records before the
        // check that there is none.
        Frames(5);
        EXPECT_TRUE(MusicActions(game.music).empty()) << "no game music before the game opens";
        Tap(Hub + "Games/" + game.button);
        Frames(2);
        ASSERT_TRUE(Visible(game.panel));
        EXPECT_EQ(MusicActions(game.music), std::vector<std::string>{"play"});

        // Hiding the game and showing the hub again is also what makes the next round's game
        // button tappable.
        views.Hide("MainMenu", game.panel, true);
        views.Show("MainMenu", "UploadPanel", true);
        Frames(2);
        // The extra parentheses keep the comma in the braces from splitting the macro's arguments.
        EXPECT_EQ(MusicActions(game.music), (std::vector<std::string>{"play", "stop"}));
    }
}

TEST_F(UploadPanelSceneTest, WithTheMusicSwitchedOffAGameOpensInSilence) {
    platform::Settings::Current().SetInt("MusicToggle", 0);
    Tap(Hub + "Games/Food");
    Frames(5);
    // The panel must really have opened, or the silence checked next would prove nothing.
    ASSERT_TRUE(Visible("FoodGamePanel"));
    EXPECT_TRUE(MusicActions("FoodGameMusic").empty());
}

// The game's music started once; switched off afterwards, the next opening stays silent.
TEST_F(UploadPanelSceneTest, MusicSwitchedOffAfterAGamePlayedKeepsItsNextOpeningSilent) {
    platform::Views& views = platform::Views::Current();
    Tap(Hub + "Games/Food");
    Frames(2);
    views.Hide("MainMenu", "FoodGamePanel", true);
    views.Show("MainMenu", "UploadPanel", true);
    Frames(2);
    ASSERT_EQ(MusicActions("FoodGameMusic"), (std::vector<std::string>{"play", "stop"}));
    platform::Settings::Current().SetInt("MusicToggle", 0);
    Tap(Hub + "Games/Food");
    Frames(5);
    ASSERT_TRUE(Visible("FoodGamePanel"));
    // The list is the same as before the second opening: the sound was neither started nor stopped
    // again.
    EXPECT_EQ(MusicActions("FoodGameMusic"), (std::vector<std::string>{"play", "stop"}));
}

TEST_F(UploadPanelSceneTest, AFullQueueMakesTheGamesUnavailableAndSaysSo) {
    PostQueueManager& queue = PostQueueManager::Instance();
    // Filling up to SlotCount leaves no free slot whatever the count is; slot 0 uploads while the
    // others wait behind it.
    for (int slot = 0; slot < PostQueueManager::SlotCount; ++slot) {
        queue.Slot(slot).QueuePost(UserPostType::meme, UserPost{}, RewardType::MemeV0,
                                   slot == 0 ? Status::UPLOADING : Status::QUEUED, 3'600'000);
    }
    // Away and back: the hub checks the queue each time it is shown.
    Tap("MainMenu/BottomPanel/ShopButton");
    Tap("MainMenu/BottomPanel/UploadButton");
    EXPECT_TRUE(At(Hub + "Games/Meme/WaitingFooter").ActiveSelf());
    EXPECT_FALSE(At(Hub + "Games/Meme/ReadyToPlayFooter").ActiveSelf());
    Tap(Hub + "Games/Meme");
    EXPECT_FALSE(Visible("TopicPanel"));
    bool warned = false;
    // The warning is recognised by template and first label together, as the template name alone
    // would also match other messages. The empty test comes first so that labels[0] is read only
    // when it exists.
    for (const auto& popup : platform::Views::Current().Popups()) {
        warned = warned || (popup->templateName == "WarningMessagePopUp" &&
                            !popup->labels.empty() && popup->labels[0] == "You Don't have any free upload slot!");
    }
    EXPECT_TRUE(warned);
}

TEST_F(UploadPanelSceneTest, TheDressUpButtonAsksAboutSarcasmOnceThenShowsTheStory) {
    VLPlayerData::IsDressupTutorialComplete(true);  // the game's own tutorial would cover its back button
    platform::Views& views = platform::Views::Current();
    views.SetRecording(true);
    // The loop does not stop at the first match, so the last record of that template wins. It
    // returns a plain pointer into a record owned by the popup list, or null if there is none.
    const auto newest = [&views](const std::string& name) -> const platform::PopupRecord* {
        const platform::PopupRecord* found = nullptr;
        for (const auto& popup : views.Popups()) {
            if (popup->templateName == name) found = popup.get();
        }
        return found;
    };
    Tap(Hub + "Games/Dressup");
    ASSERT_NE(newest("SarcasmModePopUp"), nullptr);
    // Button 1 makes the choice and leaves the question open; button 2 closes it and leads on to
    // the story.
    ASSERT_TRUE(views.PressPopupButton("SarcasmModePopUp", 1));
    EXPECT_EQ(VLPlayerData::isSarcasmModeEnabled(), 1);
    EXPECT_TRUE(newest("SarcasmModePopUp")->instance->IsVisible()) << "a choice keeps the question open";
    ASSERT_TRUE(views.PressPopupButton("SarcasmModePopUp", 2));
    Seconds(0.6);
    // The instance may already be gone once the popup has closed, so it is tested before it is
    // asked for visibility.
    EXPECT_FALSE(newest("SarcasmModePopUp")->instance && newest("SarcasmModePopUp")->instance->IsVisible());
    const platform::PopupRecord* story = newest("StoryPopUp");
    ASSERT_NE(story, nullptr);
    ASSERT_EQ(story->labels.size(), 3u);
    EXPECT_FALSE(story->labels[0].empty());
    EXPECT_FALSE(story->labels[1].empty());

    ASSERT_TRUE(views.PressPopupButton("StoryPopUp", 0));
    Seconds(0.6);
    EXPECT_TRUE(Visible("DressupPanel")) << "the story's start opens the dress-up game";
    Tap("MainMenu/DressupPanel/Header/BackButton");  // and leaving it shows the hub again
    Tap(Hub + "Games/Dressup");
    // A different record means a new story popup was made. If the question had come again instead,
    // the newest story would still be the old record.
    EXPECT_NE(newest("StoryPopUp"), story) << "the question is asked once: the story comes at once";
}

TEST_F(UploadPanelSceneTest, WithEveryDressUpBoardSlotBusyTheDressUpButtonSaysSoInsteadOfTheStory) {
    // With the sarcasm question marked as shown, the tap goes straight to the board check and no
    // question appears in the popup list.
    VLPlayerData::isSarcasmMessageShown(1);
    StackableItemsData& board = *GameDataAssets::Rings().dressUp;
    const int empty = static_cast<int>(StackableItemsData::EventStatus::Empty);
    // Adds events until no empty item is left, which GetNextItem reports as -1. The cap of 100
    // ends the loop even if the board never fills, and the assertion below then fails instead of
    // the test hanging.
    for (int i = 0; i < 100 && board.GetNextItem(empty) != -1; ++i) board.AddEvent(-1, -1, i, -1);
    ASSERT_EQ(board.GetNextItem(empty), -1);
    platform::Views::Current().SetRecording(true);
    Tap(Hub + "Games/Dressup");
    std::vector<std::string> shown;
    for (const auto& popup : platform::Views::Current().Popups()) shown.push_back(popup->templateName);
    // Comparing the whole list also proves that no story or question popup was made beside the
    // message.
    EXPECT_EQ(shown, std::vector<std::string>{"InfoPopUp"});
    EXPECT_EQ(platform::Views::Current().Popups().back()->labels.at(0), VLBottomButtons::GalleryFullText);
}

TEST_F(UploadPanelSceneTest, ATopBarShowsForAMomentWhenTheCoinsChange) {
    EXPECT_FALSE(Visible("TopPanel"));
    VLPlayerData& player = GameDataAssets::PlayerData();
    // Called with a value NormalCurrency sets the coins, without one it reads them. The bar is
    // then checked at 0.5 s, its amount at 1.5 s, and its absence at 3.0 s after the change.
    player.NormalCurrency(player.NormalCurrency() + 40);
    Seconds(0.5);
    EXPECT_TRUE(Visible("TopPanel"));
    Seconds(1.0);
    EXPECT_EQ(TextAt("MainMenu/TopPanel/Coins/Amount"), std::to_string(player.NormalCurrency()));
    Seconds(1.5);
    EXPECT_FALSE(Visible("TopPanel"));
}

}  // namespace
}  // namespace vellora
