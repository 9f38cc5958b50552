/*
 * Refreshes the upload hub when it is shown and opens the mini-games from it. Enabling the hub
 * first sets the look of the game buttons from the queue's free slots, then looks for the next
 * tutorial step. The tutorial chain keeps no position of its own: each check works out the step
 * anew from stored completion flags, post counts and slot 0 of the queue, and begins at most one
 * tutorial. The upload methods share OpenGame, which swaps the panels before it touches the music.
 */
#include "posting/hub/UploadPanelManager.h"

#include "core/save/PlayerRecord.h"
#include "core/save/VLPlayerData.h"
#include "core/services/Global.h"
#include "minigames/meme/TopicPanelManager.h"
#include "platform/settings/Settings.h"
#include "platform/views/Views.h"
#include "posting/hub/UploadButtonManager.h"
#include "posting/queue/PostQueueManager.h"
#include "shell/analytics/QAnalyticsController.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "shell/sound/GameMusicLoopHandler.h"
#include "shell/tutorial/TutorialController.h"

namespace vellora {

namespace {
using PanelType = VLNavigationSystem::PanelType;
using SlotStatus = QueuedPost::QueuedPostStatus;

constexpr float TutorialRetryDelay = 0.2f;
}  // namespace

void UploadPanelManager::OnEnable() { CheckUploadQueueStatus(); }

void UploadPanelManager::CheckUploadQueueStatus() {
    // The first call, from whatever caller, only clears the flag: no button is restyled and no
    // tutorial is looked for.
    if (isFirstTime) {
        isFirstTime = false;
        return;
    }
    // A missing queue is treated like a full one, so the buttons look unavailable.
    const bool free = queue && queue->IsQueueSlotAvailable();
    for (const auto& button : uploadButtons) {
        if (!button) continue;
        if (free) {
            button->OnReadyToPlay();
        } else {
            button->OnUnAvailable();
        }
    }
    CheckForTutorial();
}

void UploadPanelManager::StartTutorial(const std::shared_ptr<const Tutorial>& tutorial) {
    TutorialController::BeginWhenFree(*this, tutorial, TutorialRetryDelay);
}

void UploadPanelManager::CheckForTutorial() {
    PlayerRecord& record = PlayerRecord::Current();
    const auto markComplete = [&record] {
        record.Change([](PlayerCloudData& data) { data.isMiniGamesTutorialComplete = true; });
    };
    // A paused tutorial or missing player data leaves the chain untouched, to be tried again at a
    // later check; the completion flag ends it for good.
    if (record.Data().isMiniGamesTutorialComplete || TutorialController::IsTutorialPaused() || !playerData) return;
    // A step is due only while its tutorial is not complete and the player has no post of that
    // kind, so a player who already made one passes it by.
    if (!VLPlayerData::IsFoodTutorialComplete() && playerData->FoodPostCount() == 0) {
        StartTutorial(foodTutorial);
        return;
    }
    // The first upload is shown on the food post the food tutorial made: only that one, in slot 0.
    if (!VLPlayerData::IsUploadFlowTutorialComplete() && playerData->post() == 0 && queue) {
        QueuedPost& first = queue->Slot(0);
        const SlotStatus status = first.Status();
        // A free or booked slot does not count. If slot 0 holds no food post, this step is passed
        // over and the check goes on to the travel step.
        const bool holdsPost = status == SlotStatus::QUEUED || status == SlotStatus::UPLOADING || status == SlotStatus::UPLOADED;
        if (holdsPost && first.PostType() == UserPostType::food) {
            // An upload still counting down is finished on the spot, so the tutorial has a post
            // ready to collect.
            if (status == SlotStatus::UPLOADING) first.Status(SlotStatus::UPLOADED);
            StartTutorial(uploadFlowTutorial);
            return;
        }
    }
    if (!VLPlayerData::IsTravelTutorialComplete() && playerData->TravelPostCount() == 0) {
        StartTutorial(uploadPanelTravelTutorial);
        platform::SettingsStore& settings = platform::Settings::Current();
        // The stored key keeps the analytics event from being sent again, though the tutorial
        // itself may begin at several checks. The key is set even when there is no analytics
        // controller.
        if (settings.GetInt(TravelTutorialBeginKey, 0) == 0) {
            if (QAnalyticsController* analytics = QAnalyticsController::Instance()) {
                analytics->SendEvent(ANALYTICS_EVENTS::TRAVEL_GAME_TUTORIAL_BEGIN);
            }
            settings.SetInt(TravelTutorialBeginKey, 1);
        }
        return;
    }
    if (!VLPlayerData::IsDressupTutorialComplete() && playerData->DressupPostCount() == 0) {
        StartTutorial(uploadPanelDressupTutorial);
        return;
    }
    platform::SettingsStore& settings = platform::Settings::Current();
    // The closing words are for anonymous players who have not had them yet; for anyone else the
    // chain is just marked complete.
    if (!Global::IsAnonymous() || settings.GetInt(FinalTutorialCompleteKey, 0) == 1) {
        markComplete();
        return;
    }
    StartTutorial(tutorialCompleteTutorial);
    // Completion is recorded as the closing words are started, not when they end, so later checks
    // return early.
    markComplete();
    settings.SetInt(FinalTutorialCompleteKey, 1);
}

void UploadPanelManager::UploadMeme() {
    OpenGame(static_cast<int>(PanelType::TopicPanel), memeMusic);
    if (topicPanelManager) topicPanelManager->SetupTopicPanel(TopicPanelManager::TOPIC_PANEL_TYPE::MEME_TOPICS);
}

void UploadPanelManager::UploadFood() { OpenGame(static_cast<int>(PanelType::FoodGamePanel), foodMusic); }

void UploadPanelManager::UploadTravel() {
    OpenGame(static_cast<int>(PanelType::SelectCountryPanel), travelMusic);
}

// The panel comes as an int because the header only forward-declares VLNavigationSystem and so
// cannot name its nested PanelType. Without navigation nothing happens, and the music is left
// alone too.
void UploadPanelManager::OpenGame(int panel, const engine::Ref<platform::EventSounds>& music) {
    if (!navigation) return;
    platform::Views& views = platform::Views::Current();
    const auto& names = navigation->PanelName;
    views.Hide(navigation->Category, names[static_cast<int>(PanelType::BottomPanel)], true);
    views.Hide(navigation->Category, names[static_cast<int>(PanelType::UploadPanel)], true);
    navigation->ShowPanel(panel, false);
    // The handler on the music's node reads the switch only when it first starts; the switch may have moved since,
    // and music enabled at an earlier opening would play again as its panel shows.
    if (music) music->SetEnabled(!GameMusicLoopHandler::MusicSwitchedOff());
}

}  // namespace vellora
