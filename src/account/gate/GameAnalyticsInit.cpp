/*
 * Starts the game-analytics service once from a scene object, if the switch is on; when no such
 * service is found, it logs a warning and carries on.
 */
#include "account/gate/GameAnalyticsInit.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "shell/analytics/QGameAnalyticsManager.h"

namespace vellora {

void GameAnalyticsInit::Start() {
    if (!InitializeOnStart) return;
    if (auto* gameAnalytics = engine::Engine::Current().FindObjectOfType<QGameAnalyticsManager>()) {
        gameAnalytics->Init();
    } else {
        engine::Log::Warning("No game-analytics service to initialise");
    }
}

}  // namespace vellora
