/*
 * Runs the genre step: a set-up draws genres at random, fills the buttons and preselects the
 * first, a tap changes only `currentOptionID`, and Next stores that id and opens the template
 * step. Icons arrive through callbacks that may run after a later set-up, so each carries the
 * number of the set-up that asked for it. Closing returns to the upload panel without storing a
 * genre. A set-up that reaches its end also checks whether the meme tutorial is due.
 */
#include "minigames/meme/TopicPanelManager.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "core/content/AssetManager.h"
#include "core/events/EventManager.h"
#include "core/save/PlayerRecord.h"
#include "core/save/VLPlayerData.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/meme/MemeExcelDataContainer.h"
#include "minigames/meme/PhotoSelectionPanelManager.h"
#include "minigames/meme/TopicButtonManager.h"
#include "platform/settings/Settings.h"
#include "platform/views/Views.h"
#include "shell/analytics/QAnalyticsController.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "shell/tutorial/TutorialController.h"

namespace vellora {

namespace {
using PanelType = VLNavigationSystem::PanelType;
}  // namespace

void TopicPanelManager::SetupTopicPanel(TOPIC_PANEL_TYPE type) {
    if (type != TOPIC_PANEL_TYPE::MEME_TOPICS) throw std::out_of_range("type");
    currentRewardType = type;
    if (titleText) titleText->SetText(Title);
    if (!memeData) {
        engine::Log::Error("The topic panel has no meme catalogue to draw genres from");
        return;
    }
    const std::vector<int> genres = memeData->GetRandomMemeGenre(NumberOfChoices);
    // The cache is emptied before the icons are requested, so this set-up's own sprites are not
    // among those released.
    AssetManager::Instance().ReleaseAllCachedAssets();
    const int setup = ++setups_;
    // The first genre counts as chosen until a button is tapped, so Next works without a tap. When
    // no genre is drawn, the earlier id stays.
    if (!genres.empty()) currentOptionID = genres.front();
    // Stops at the shorter list: two genres for four buttons leave the last two buttons as they
    // were.
    for (std::size_t i = 0; i < topicButtons.size() && i < genres.size(); ++i) {
        TopicButtonManager* button = topicButtons[i].Get();
        if (!button) continue;
        const int genre = genres[i];
        engine::Ref<TopicPanelManager> self(this);
        engine::Ref<TopicButtonManager> target(button);
        AssetManager::Instance().GetSprite(
            "m|" + std::to_string(genre), memeData->TopicIcon(genre),
            [self, target, setup](const std::shared_ptr<const platform::Sprite>& sprite) {
                // An icon requested by set-up 1 is dropped once set-up 2 has begun, because the
                // captured 1 no longer equals `setups_`.
                if (!self || self->setups_ != setup || !target || !target->topicImage || !sprite) return;
                target->topicImage->SetArtFile(sprite->file);
            });
        if (button->topicText) button->topicText->SetText(memeData->All_Memes()[static_cast<std::size_t>(genre)].memeTopic);
        button->cuntentID = genre;
        button->SetupButton([self](int id) {
            if (self) self->currentOptionID = id;
        });
    }
    CheckForTutorial();
}

void TopicPanelManager::OnSelectionDone() {
    // The type is empty until the first set-up, so Next does nothing before then.
    if (currentRewardType != TOPIC_PANEL_TYPE::MEME_TOPICS) return;
    if (EventManager* bus = EventManager::Instance()) bus->TriggerEvent(EVENTS::ON_MEME_TOPIC_SELECTED);
    // The genre is stored before the template step is set up below, since that step offers
    // templates of the stored genre.
    MemeExcelDataContainer::CurrentMemeGenre(currentOptionID);
    if (navigation) {
        platform::Views::Current().Hide(navigation->Category, ViewName);
        navigation->ShowPanel(PanelType::TemplateSelectionPanel);
    }
    if (photoSelectionPanelManager) {
        photoSelectionPanelManager->SetupChoicePanel(PhotoSelectionPanelManager::ChoicePanelType::MEME_TEMPLATE_SELECTION);
    }
}

void TopicPanelManager::CloseTopicPanel() {
    if (!navigation) return;
    platform::Views& views = platform::Views::Current();
    views.Hide(navigation->Category, ViewName, true);
    views.Show(navigation->Category, navigation->PanelName[static_cast<int>(PanelType::BottomPanel)]);
    navigation->ShowPanel(PanelType::UploadPanel);
}

void TopicPanelManager::CheckForTutorial() {
    const PlayerCloudData& record = PlayerRecord::Current().Data();
    if (record.isMiniGamesTutorialComplete || VLPlayerData::IsMemeTutorialComplete() || record.freePost != 0) return;
    platform::SettingsStore& settings = platform::Settings::Current();
    // The stored flag keeps the begin event from being sent again, while the tutorial itself may
    // start on later openings until one of the conditions above ends it.
    if (settings.GetInt(TutorialBeginKey, 0) == 0) {
        if (QAnalyticsController* analytics = QAnalyticsController::Instance()) {
            analytics->SendEvent(ANALYTICS_EVENTS::MEME_GAME_TUTORIAL_BEGIN);
        }
        settings.SetInt(TutorialBeginKey, 1);
    }
    VLPlayerData::IsUploadFlowTutorialComplete(true);
    TutorialController::BeginWhenFree(*this, memeTutorialSO, TutorialDelay);
}

}  // namespace vellora
