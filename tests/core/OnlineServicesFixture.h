#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "TempDir.h"
#include "core/BeamableManager.h"
#include "core/GetSocialManager.h"
#include "engine/Dispatcher.h"
#include "platform/backend/LocalBackendService.h"
#include "platform/config/Configuration.h"
#include "platform/socialservice/LocalSocialService.h"

namespace testsupport {

// The two local services of the device "phone" over a temporary services.db, given to the game's gateways.
// Other players are further social devices on the same database, used directly.
class OnlineServicesTest : public EngineTest {
protected:
    OnlineServicesTest() {
        platform::Configuration::Set({});
        backend = std::make_shared<platform::LocalBackendService>(BackendOptions("phone"));
        social = std::make_shared<platform::LocalSocialService>(SocialOptions("phone"));
    }
    ~OnlineServicesTest() override {
        // The gateways hold the services; both go before the folder they write in.
        engine.reset();
        others.clear();
        platform::Configuration::Set({});
    }

    platform::LocalBackendOptions BackendOptions(const std::string& device) const {
        platform::LocalBackendOptions options;
        options.databaseFile = dir / "services.db";
        options.deviceFolder = dir / device;
        options.passwordIterations = 1000;  // the default is slow on purpose
        return options;
    }
    platform::LocalSocialOptions SocialOptions(const std::string& device) const {
        platform::LocalSocialOptions options;
        options.databaseFile = dir / "services.db";
        options.deviceFolder = dir / device;
        return options;
    }

    // The gateways, given the services; started and answered.
    vellora::BeamableManager& Backend() {
        auto& gateway = vellora::BeamableManager::Instance();
        gateway.SetService(backend);
        return gateway;
    }
    vellora::GetSocialManager& Social() {
        auto& gateway = vellora::GetSocialManager::Instance();
        gateway.SetService(social);
        return gateway;
    }
    vellora::GetSocialManager& StartedSocial() {
        auto& gateway = Social();
        Settle();
        return gateway;
    }

    // Runs frames until nothing is left to answer (at most `frames`).
    void Settle(int frames = 30) {
        Frames(1);
        for (int i = 1; i < frames && !engine::Dispatcher::Idle(); ++i) Frames(1);
    }

    // Another player on its own device; returns its social user id.
    std::string OtherPlayer(const std::string& name) {
        auto& device = others[name];
        device = std::make_unique<platform::LocalSocialService>(SocialOptions(name));
        device->Init({}, {});
        platform::UserUpdate update;
        update.displayName = name;
        device->UpdateUser(update, {}, {});
        Settle();
        return device->CurrentUser().id;
    }

    // Calls of `operation` the phone's social service received.
    std::vector<platform::CallRecord> SocialCalls(const std::string& operation) {
        return social->Control().CallsOf(operation);
    }

    TempDir dir;
    std::shared_ptr<platform::LocalBackendService> backend;
    std::shared_ptr<platform::LocalSocialService> social;
    std::map<std::string, std::unique_ptr<platform::LocalSocialService>> others;
};

}  // namespace testsupport
