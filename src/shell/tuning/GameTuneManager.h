#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/singletons/SerializedSingleton.h"
#include "engine/Event.h"
#include "platform/analytics/EngineAnalytics.h"

namespace vellora {

// Starts the player-tuning service once per run, after the first load of the player's cloud record, with the
// player's privacy consent and the attributes that describe the player. Questions asked before that are kept
// and asked as soon as the service starts.
class GameTuneManager : public SerializedSingleton<GameTuneManager> {
public:
    static constexpr std::string_view TypeName = "GameTuneManager";
    static constexpr const char* ProjectIdSetting = "tuning.project_id";
    static constexpr const char* DefaultProjectId = "3e7a1f25-6c0b-4e98-9d3a-52b8e0f6a417";
    static constexpr double AskQuestionsTimeoutSeconds = 3.0;

    // The service's project id (configuration "tuning.project_id").
    std::string GameTuneUPID;
    // Where the session attributes come from (the engine's analytics); none sends zeros.
    std::shared_ptr<const platform::EngineAnalytics> sessions;

    GameTuneManager();

    // Starts the service unless it was started in this run, then asks what was asked meanwhile.
    void Init();
    bool Started() const { return _gameTuneInitiated; }
    // Asks the service the question `id` (made beforehand), now or once it is started.
    void Ask(const std::string& id);

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    bool _testing = true;
    bool _gameTuneInitiated = false;
    std::vector<std::string> pending_;
    engine::Subscription cloudLoaded_;
};

}  // namespace vellora
