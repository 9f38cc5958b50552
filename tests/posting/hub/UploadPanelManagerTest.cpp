/*
 * Walks a new player through the hub's first-play tutorials and checks which one the hub picks at
 * each point. A case sets the progress flags, post counts and settings that the hub reads, then
 * calls Next(), which plays out the running tutorial, asks the hub to check again and returns the
 * name of what began. Names are gathered through the controller's TaskChanged event, so the result
 * is what really started playing. Progress has to be set before Next(), because the hub makes its
 * choice inside that call.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/save/PlayerRecord.h"
#include "engine/Node.h"
#include "platform/settings/Settings.h"
#include "posting/hub/UploadPanelManager.h"
#include "posting/queue/PostQueueFixture.h"
#include "shell/tutorial/Tutorial.h"
#include "shell/tutorial/TutorialController.h"

namespace vellora {
namespace {

using testing::Minute;

// The one default task gives the tutorial something to play, so that a begin can show up in
// TaskChanged and TaskAccomplished can bring it to an end.
std::shared_ptr<const Tutorial> Named(const std::string& name) {
    auto tutorial = std::make_shared<Tutorial>();
    tutorial->tutorialName = name;
    tutorial->saveProgress = false;  // each begin starts it again
    tutorial->tasks.emplace_back();
    return tutorial;
}

// The hub over the queue, a new player's record and the scene's tutorial controller, with one tutorial per link
// of the first play's chain.
class UploadPanelChainTest : public testing::PostQueueTest {
protected:
    UploadPanelChainTest() {
        PlayerRecord::Current().Change([](PlayerCloudData& record) { record.isMiniGamesTutorialComplete = false; });
        StartQueue();
        tutorials = &scene.CreateRoot("Tutorial").AddComponent<TutorialController>();
        hub = &scene.CreateRoot("Hub").AddComponent<UploadPanelManager>();
        // The hub is wired before the first frame runs, so its start finds the queue, the player
        // and the five tutorials in place.
        hub->queue = queue;
        hub->playerData = &player;
        hub->foodTutorial = Named("Food");
        hub->uploadFlowTutorial = Named("UploadFlow");
        hub->uploadPanelTravelTutorial = Named("Travel");
        hub->uploadPanelDressupTutorial = Named("Dressup");
        hub->tutorialCompleteTutorial = Named("Complete");
        // The event can come while no tutorial is current, so the pointer is tested before its
        // name is read.
        taskChanged = tutorials->TaskChanged.Subscribe([this](TutorialController& controller, const TutorialTask&) {
            if (controller.CurrentTutorial()) begun.push_back(controller.CurrentTutorial()->tutorialName);
        });
        Frames(1);
    }

    // The tutorial the chain begins now (the one playing played to its end first); empty for none.
    std::string Next() {
        Frames(1);
        while (tutorials->IsTutorialPlaying()) tutorials->TaskAccomplished();
        // Cleared after the old tutorial is played out, or its last task changes would be taken
        // for the new begin.
        begun.clear();
        hub->CheckForTutorial();
        Frames(2);
        return begun.empty() ? "" : begun.front();
    }
    static bool MiniGamesDone() { return PlayerRecord::Current().Data().isMiniGamesTutorialComplete; }

    TutorialController* tutorials = nullptr;
    UploadPanelManager* hub = nullptr;
    std::vector<std::string> begun;
    engine::Subscription taskChanged;
};

TEST_F(UploadPanelChainTest, TheChainWalksFoodFirstUploadTravelDressupAndTheClosingWordsOnce) {
    EXPECT_EQ(Next(), "Food");
    VLPlayerData::IsFoodTutorialComplete(true);
    // The post still has an hour to wait, so the UPLOADED status checked below can come only from
    // the tutorial's begin, not from its countdown.
    queue->Slot(0).QueuePost(UserPostType::food, UserPost{}, RewardType::NoReward, Status::UPLOADING, 60 * Minute);
    EXPECT_EQ(Next(), "UploadFlow");
    EXPECT_EQ(queue->Slot(0).Status(), Status::UPLOADED) << "the first upload is shown ready at once";

    VLPlayerData::IsUploadFlowTutorialComplete(true);
    // Drops the events sent so far, so that the comparison below sees the travel begin alone.
    TakeEvents();
    EXPECT_EQ(Next(), "Travel");
    EXPECT_EQ(platform::Settings::Current().GetInt(UploadPanelManager::TravelTutorialBeginKey, 0), 1);
    Frames(2);
    EXPECT_EQ(TakeEvents(), (std::vector<testing::SentEvent>{Event(ANALYTICS_EVENTS::TRAVEL_GAME_TUTORIAL_BEGIN)}));
    // No travel post is counted yet, so the chain has not moved on; a second pass must not send
    // the begin event again.
    Next();
    Frames(2);
    EXPECT_TRUE(TakeEvents().empty()) << "the travel tutorial's begin is sent once";

    player.TravelPostCount(1);
    EXPECT_EQ(Next(), "Dressup");
    player.DressupPostCount(1);
    EXPECT_EQ(Next(), "Complete") << "a guest gets the closing words";
    EXPECT_TRUE(MiniGamesDone());
    EXPECT_EQ(platform::Settings::Current().GetInt(UploadPanelManager::FinalTutorialCompleteKey, 0), 1);
    EXPECT_EQ(Next(), "") << "and only once";
}

TEST_F(UploadPanelChainTest, TheFirstUploadTutorialNeedsAFoodPostInTheFirstSlot) {
    VLPlayerData::IsFoodTutorialComplete(true);
    // The upload flow flag stays unset through the loop, so the kind of the post decides: a meme
    // falls through to Travel, while food brings UploadFlow whether it is queued or uploaded.
    const struct {
        UserPostType kind;
        Status status;
        const char* next;
    } cases[] = {
        {UserPostType::meme, Status::UPLOADING, "Travel"},
        {UserPostType::food, Status::QUEUED, "UploadFlow"},
        {UserPostType::food, Status::UPLOADED, "UploadFlow"},
    };
    for (const auto& c : cases) {
        queue->Slot(0).ResetItem();
        queue->Slot(0).QueuePost(c.kind, UserPost{}, RewardType::NoReward, c.status, 60 * Minute);
        EXPECT_EQ(Next(), c.next) << static_cast<int>(c.kind) << " " << static_cast<int>(c.status);
        if (c.kind == UserPostType::meme) {
            EXPECT_EQ(queue->Slot(0).Status(), Status::UPLOADING) << "a meme post stays as it is";
        }
    }
    queue->Slot(0).ResetItem();
    EXPECT_EQ(Next(), "Travel") << "an empty first slot shows no first upload";
}

TEST_F(UploadPanelChainTest, APlayerWhoHadTheClosingWordsOrPausedTutorialsGetsNone) {
    VLPlayerData::IsFoodTutorialComplete(true);
    VLPlayerData::IsUploadFlowTutorialComplete(true);
    player.TravelPostCount(1);
    player.DressupPostCount(1);
    // With the closing words marked as shown, the hub plays nothing but still marks the mini games
    // tutorial complete in the record.
    platform::Settings::Current().SetInt(UploadPanelManager::FinalTutorialCompleteKey, 1);
    EXPECT_EQ(Next(), "");
    EXPECT_TRUE(MiniGamesDone());

    // Reopens the chain at the travel step, so that the pause is the one thing left that can hold
    // the tutorial back.
    PlayerRecord::Current().Change([](PlayerCloudData& record) { record.isMiniGamesTutorialComplete = false; });
    player.TravelPostCount(0);
    TutorialController::SetTutorialPaused(true);
    EXPECT_EQ(Next(), "");
}

}  // namespace
}  // namespace vellora
