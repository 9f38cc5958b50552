/*
 * Starts the tuning service when the cloud record has loaded and passes questions to it. Until
 * Init has run, Ask collects ids in pending_; afterwards it asks at once.
 */
#include "shell/tuning/GameTuneManager.h"

#include <algorithm>
#include <utility>

#include "core/save/PlayerCloudDataManager.h"
#include "core/save/PlayerRecord.h"
#include "platform/config/Configuration.h"
#include "platform/tuning/PlayerTuning.h"
#include "shell/tuning/GameTuneUserAttributesProvider.h"

namespace vellora {

GameTuneManager::GameTuneManager()
    : GameTuneUPID(platform::Configuration::GetString(ProjectIdSetting, DefaultProjectId)) {}

void GameTuneManager::OnEnable() {
    cloudLoaded_ = PlayerCloudDataManager::OnCloudDataLoaded.Subscribe([this] { Init(); });
}

void GameTuneManager::Start() { _testing = false; }

void GameTuneManager::OnDisable() { cloudLoaded_.Reset(); }

void GameTuneManager::Init() {
    // The cloud data may load more than once in a run; only the first load starts the service.
    if (_gameTuneInitiated) return;
    platform::TuningOptions options;
    options.privacyConsent = PlayerRecord::Current().Data().gameTunePrivacyConsent;
    options.testMode = _testing;
    options.askQuestionsTimeoutSeconds = AskQuestionsTimeoutSeconds;
    auto provider = std::make_shared<GameTuneUserAttributesProvider>(sessions);
    platform::PlayerTuning& service = platform::PlayerTuning::Current();
    // The lambda shares ownership of the provider, which therefore lives as long as the service
    // keeps the callback.
    service.Initialize(GameTuneUPID, options, [provider] { return provider->GetUserAttributes(); });
    _gameTuneInitiated = true;
    // The exchange leaves pending_ empty, so no question is asked twice.
    if (!pending_.empty()) service.AskQuestions(std::exchange(pending_, {}));
}

void GameTuneManager::Ask(const std::string& id) {
    if (!_gameTuneInitiated) {
        // An id asked twice before the start is kept once.
        if (std::find(pending_.begin(), pending_.end(), id) == pending_.end()) pending_.push_back(id);
        return;
    }
    platform::PlayerTuning::Current().AskQuestions({id});
}

}  // namespace vellora
