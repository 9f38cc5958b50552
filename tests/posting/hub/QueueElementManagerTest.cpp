/*
 * Checks how a queue tile presents the slot it is bound to. The fixture creates a queue with the
 * wait times from the data folder, and Tile builds a node with every part the tile needs. Tests
 * then change the slot or advance the clock and compare group alphas, active buttons, pictures and
 * texts. An enabled tile follows its slot by itself, while a disabled one catches up when it is
 * enabled again.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "core/data/DataFolder.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "posting/hub/QueueElementManager.h"
#include "posting/queue/PostQueueManager.h"

namespace vellora {
namespace {

using Status = QueuedPost::QueuedPostStatus;

// In milliseconds, the unit of a queued wait; the test clock is advanced in seconds.
constexpr std::uint64_t Hour = 3'600'000;

// A queue over the shipped waits, and one tile with every part, on slot `slot`.
class QueueElementTest : public testsupport::EngineTest {
protected:
    QueueElementTest() {
        engine::Node& node = scene.CreateRoot("Queue");
        queue = &node.AddComponent<PostQueueManager>();
        // The wait times are in place before the first frame runs, so the queue never updates
        // without them.
        queue->waitTimes = PostWaitTimes::Load(DataFolder::Find() / PostWaitTimes::DataFile);
        Frames(1);
    }

    QueueElementManager& Tile(int slot) {
        engine::Node& node = scene.CreateRoot("Tile" + std::to_string(slot));
        // The node stays inactive while its parts are connected. Enabling makes the tile read its
        // slot and refresh, so it must not happen before every pointer is set.
        node.SetActive(false);
        auto& tile = node.AddComponent<QueueElementManager>();
        tile.queue = queue;
        tile.queuedPost = &queue->Slot(slot);
        // Returns a pointer to a component that belongs to the new child node; the tile only
        // refers to it.
        const auto group = [&node](const char* name) { return &node.AddChild(name).AddComponent<engine::CanvasGroup>(); };
        tile.defaultState = group("Default");
        tile.inQueueState = group("InQueue");
        tile.inProgressState = group("InProgress");
        tile.readyState = group("Ready");
        tile.miniGameImages = {&node.AddChild("Game").AddComponent<engine::Image>()};
        tile.uploadedImage = &node.AddChild("Uploaded").AddComponent<engine::Image>();
        tile.uploadNowButton = &node.AddChild("UploadNow").AddComponent<engine::Button>();
        tile.uploadReadyButton = &node.AddChild("Collect").AddComponent<engine::Button>();
        tile.defaultButton = &node.AddChild("Play").AddComponent<engine::Button>();
        tile.timeText = &node.AddChild("Time").AddComponent<engine::Text>();
        tile.uploadSkipCostText = &node.AddChild("Cost").AddComponent<engine::Text>();
        tile.particleElement = &node.AddChild("Particle");
        engine::Button& game = node.AddChild("GameButton").AddComponent<engine::Button>();
        // Stands for starting a mini game, so a tap passed on to this button can be counted.
        game.onClick.AddListener([this] { ++gamesStarted; });
        tile.miniGameButtons = {&game};
        tile.dressupGameSprite = "GameDressup";
        tile.memeGameSprite = "GameMeme";
        tile.foodGameSprite = "GameFood";
        tile.travelGameSprite = "GameTravel";
        tile.dressupUploadReadySprite = "ReadyDressup";
        tile.memeUploadReadySprite = "ReadyMeme";
        tile.foodUploadReadySprite = "ReadyFood";
        tile.travelUploadReadySprite = "ReadyTravel";
        node.SetActive(true);
        return tile;
    }

    // The post is empty and carries no reward, since these tests depend only on kind, status and
    // wait.
    void Queue(int slot, UserPostType kind, Status status, std::uint64_t waitMs) {
        queue->Slot(slot).QueuePost(kind, UserPost{}, RewardType::NoReward, status, waitMs);
    }

    // The order of the values here and in Buttons has to match the expected lists in the tests,
    // which are compared by position.
    static std::vector<float> Alphas(const QueueElementManager& tile) {
        return {tile.defaultState->Alpha(), tile.inQueueState->Alpha(), tile.inProgressState->Alpha(),
                tile.readyState->Alpha()};
    }
    static std::vector<bool> Buttons(const QueueElementManager& tile) {
        return {tile.uploadNowButton->GetNode().ActiveSelf(), tile.uploadReadyButton->GetNode().ActiveSelf(),
                tile.defaultButton->GetNode().ActiveSelf(), tile.particleElement->ActiveSelf()};
    }

    engine::Scene& scene = TestScene();
    PostQueueManager* queue = nullptr;
    int gamesStarted = 0;
};

TEST(QueueElementCountdown, ShowsDaysHoursMinutesFromADayOnElseHoursMinutesSeconds) {
    // 26 hours are one day and two hours, and from a day on the seconds are dropped. 86,399
    // seconds is one short of a day and so still shows them. The leading space is part of the
    // text.
    const struct {
        std::uint64_t seconds;
        const char* text;
    } cases[] = {
        {26 * 3'600, " 1d 2h 0m"}, {59 * 60 + 5, " 0h 59m 5s"}, {86'400, " 1d 0h 0m"},
        {86'399, " 23h 59m 59s"},  {0, " 0h 0m 0s"},
    };
    for (const auto& c : cases) EXPECT_EQ(QueueElementManager::CountdownText(c.seconds), c.text) << c.seconds;
}

// Slot 1 behind an uploading slot 0, so each status written to it stays as written.
TEST_F(QueueElementTest, EachStatusShowsItsGroupButtonsAndPictures) {
    Queue(0, UserPostType::food, Status::UPLOADING, 5 * Hour);
    Queue(1, UserPostType::dressup, Status::QUEUED, 7 * Hour);
    QueueElementManager& tile = Tile(1);
    const struct {
        Status status;
        std::vector<float> alphas;  // default, in queue, in progress, ready
        std::vector<bool> buttons;  // upload now, collect, play, sparkle
    } cases[] = {
        {Status::AVAILABLE, {1, 0, 0, 0}, {false, false, true, false}},
        {Status::BOOKED, {0, 0, 0, 0}, {false, false, false, false}},
        {Status::QUEUED, {0, 1, 0, 0}, {true, false, false, false}},
        {Status::UPLOADING, {0, 0, 1, 0}, {true, false, false, true}},
        {Status::UPLOADED, {0, 0, 0, 1}, {false, true, false, false}},
    };
    for (const auto& c : cases) {
        // The tile reacts within this call, as no frame runs before the checks.
        queue->Slot(1).Status(c.status);
        const auto name = std::to_string(static_cast<int>(c.status));
        EXPECT_EQ(Alphas(tile), c.alphas) << name;
        EXPECT_EQ(Buttons(tile), c.buttons) << name;
        EXPECT_EQ(tile.miniGameImages[0]->Sprite(), "GameDressup") << name;
    }
    // Checked after the loop, whose last case is the uploaded one.
    EXPECT_EQ(tile.uploadedImage->Sprite(), "ReadyDressup");
}

TEST_F(QueueElementTest, TheSkipPriceIsOfTheTimeLeftWhileUploadingElseOfTheKindsFixedWait) {
    // Slot 0 is uploading first, so the post queued behind it in slot 1 stays waiting.
    Queue(0, UserPostType::meme, Status::UPLOADING, Hour);
    Queue(1, UserPostType::dressup, Status::QUEUED, 5 * Hour);
    const QueueElementManager& uploading = Tile(0);
    const QueueElementManager& waiting = Tile(1);
    EXPECT_EQ(uploading.uploadSkipCostText->GetText(), "31");  // one hour left
    // This price rests on the wait in the data file, so a changed dress-up wait there changes the
    // expected number.
    EXPECT_EQ(waiting.uploadSkipCostText->GetText(), "61");    // the dress-up wait of two hours, not the five left
}

TEST_F(QueueElementTest, AnUploadingTileCountsDownEachSecondAndTurnsReadyWhenItsTimeIsUp) {
    Queue(0, UserPostType::travel, Status::UPLOADING, Hour);
    QueueElementManager& tile = Tile(0);
    EXPECT_EQ(tile.timeText->GetText(), " 1h 0m 0s") << "shown at once, not a second late";
    clock->AdvanceSeconds(55);
    // Runs frames just past one second, so that the tile's update for each second takes place. The
    // time left comes from the clock: 3,600 - 55 = 3,545 seconds, or 59 minutes and 5 seconds.
    Seconds(1.1);
    EXPECT_EQ(tile.timeText->GetText(), " 0h 59m 5s");
    // More than the 3,545 seconds left, so the next update finds the upload finished and the tile
    // changes without a call from the test.
    clock->AdvanceSeconds(3'600);
    Seconds(1.1);
    EXPECT_EQ(Alphas(tile), (std::vector<float>{0, 0, 0, 1}));
    EXPECT_EQ(tile.uploadedImage->Sprite(), "ReadyTravel");
}

TEST_F(QueueElementTest, ADisabledTileHearsNothingAndCatchesUpWhenEnabled) {
    Queue(0, UserPostType::meme, Status::UPLOADING, Hour);
    QueueElementManager& tile = Tile(0);
    tile.GetNode().SetActive(false);
    // Frees the slot while the tile is disabled, so the tile still shows the upload in progress
    // until it is enabled and reads the slot anew.
    queue->ResetQueue();
    EXPECT_EQ(tile.inProgressState->Alpha(), 1.0f);
    tile.GetNode().SetActive(true);
    EXPECT_EQ(Alphas(tile), (std::vector<float>{1, 0, 0, 0}));
}

TEST_F(QueueElementTest, ATapOnAFreeTileStartsItsGamesAndOnAnOccupiedOneGoesToTheQueue) {
    std::vector<int> collected;
    // Records which slot the queue hands over for collecting and reports success to it.
    queue->SetRewardSlot(queue->GetNode(), [&collected](const QueuedPost& slot) {
        collected.push_back(slot.Index);
        return true;
    });
    QueueElementManager& tile = Tile(0);
    tile.SelfButtonClicked();
    EXPECT_EQ(gamesStarted, 1);
    // The slot now holds a finished post, so the same tap must reach the queue, which passes on
    // slot 0, and must leave the game count at 1.
    Queue(0, UserPostType::food, Status::UPLOADED, Hour);
    tile.SelfButtonClicked();
    EXPECT_EQ(gamesStarted, 1);
    EXPECT_EQ(collected, std::vector<int>{0});
}

}  // namespace
}  // namespace vellora
