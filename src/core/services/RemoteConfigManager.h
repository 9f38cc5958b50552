#pragma once
#include <string_view>
#include <memory>

#include "core/singletons/PersistentSingleton.h"
#include "engine/Event.h"
#include "platform/remoteconfig/AppConfig.h"
#include "platform/remoteconfig/ConfigOrigin.h"
#include "platform/remoteconfig/RemoteConfig.h"

namespace vellora {

// Fetches the game's remote configuration once per run and announces, through RemoteConfigLoaded, when usable
// values (fresh or the device's copy) are in place. Readers read `Config` after the announcement. One
// component for the whole run.
//
// The composition root gives it the remote-configuration service (SetService); it fetches once it has both started
// and been given one.
class RemoteConfigManager : public PersistentSingleton<RemoteConfigManager> {
public:
    // What the fetch tells the service about the player and the application.
    struct UserAttributes {
        int level = 0;
        bool verified = false;
    };
    struct AppAttributes {
        bool development = true;
    };

    // While the only answer was defaults (a first run without the service and no copy on the device), the fetch
    // is repeated at this interval of real time, so that the start-up that waits for the announcement goes on
    // once the service can be reached.
    static constexpr float RetryIntervalSeconds = 5.0f;

    // The registered component; else the first one in the loaded scenes; else a new one on a new object
    // "RemoteConfigManager", which survives scene loads.
    static constexpr std::string_view TypeName = "RemoteConfigManager";

    // Raised when remote or cached values have been put in `Config`; never for an answer of defaults only.
    static inline engine::Event<> RemoteConfigLoaded;
    // Raised for each answer of defaults only (the service could not be reached and the device holds no copy).
    static inline engine::Event<> RemoteConfigDefaultsOnly;

    // The configuration in effect: empty until the first usable answer.
    platform::AppConfig Config;
    // True after a remote or cached answer, false after an answer with defaults only.
    bool remoteContentLoaded = false;

    void SetService(std::shared_ptr<platform::RemoteConfig> service);

    // Listens to the service's answers and starts the fetch (once a service is set).
    void Init();
    // Handles an answer by where its values came from.
    void ApplyRemoteSettings(platform::ConfigOrigin configResponse);
    // Fetches again now (a player's "Retry"); nothing without a service.
    void FetchAgain();

protected:
    void Start() override;

private:
    void Fetch();
    engine::Routine RetryAfterInterval();

    std::shared_ptr<platform::RemoteConfig> service_;
    engine::Subscription fetchCompleted_;
    bool initRequested_ = false;
    // A repeated fetch is waiting for its interval: further answers of defaults only start no second one.
    bool retryPending_ = false;
};

}  // namespace vellora
