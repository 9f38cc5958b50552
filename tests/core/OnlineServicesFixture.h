#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "TestEngine.h"
#include "core/services/BeamableManager.h"
#include "core/services/GetSocialManager.h"
#include "engine/Dispatcher.h"
#include "platform/backend/LocalBackendService.h"
#include "platform/socialservice/LocalSocialService.h"

namespace testsupport {

// The two local services of the device "phone" over a temporary services.db, given to the game's gateways.
// Other players are further social devices on the same database, used directly.
class OnlineServicesTest : public EngineTest {
protected:
    OnlineServicesTest() {
        backend = std::make_shared<platform::LocalBackendService>(BackendOptions("phone"));
        social = std::make_shared<platform::LocalSocialService>(SocialOptions("phone"));
    }
    ~OnlineServicesTest() override {
        // The gateways hold the services; both go before the folder they write in.
        engine.reset();
        others.clear();
        otherBackends.clear();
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

    // The account the phone's backend client is signed in as once ready: a guest account unless a test signs in.
    std::int64_t BackendAccount() {
        auto& gateway = Backend();
        Settle();
        return gateway.userId();
    }
    // Signs the phone's backend client in as a new guest account (as a log-out does); returns its id.
    std::int64_t NewBackendAccount() {
        BackendAccount();
        std::string token;
        backend->CreateUser([&](const std::string& issued) { token = issued; }, {});
        Settle();
        backend->ApplyToken(token, {}, {});
        Settle();
        return backend->CurrentUser().id;
    }
    // Another player's backend client on its own device, ready.
    platform::LocalBackendService& OtherBackend(const std::string& name) {
        auto& device = otherBackends[name];
        if (!device) {
            device = std::make_unique<platform::LocalBackendService>(BackendOptions(name));
            device->WhenReady({}, {});
            Settle();
        }
        return *device;
    }
    // The social identity of that player's backend account as their game sends it, with their session's proof.
    platform::SocialIdentity OtherIdentity(const std::string& name) {
        auto& device = OtherBackend(name);
        auto identity = vellora::GetSocialManager::GenerateUserIdentity(device.CurrentUser().id);
        identity.proof = device.SessionProof();
        return identity;
    }
    // Signs the phone's backend client in to that player's account, as an e-mail sign-in on a second device does.
    void SignInBackendAs(const std::string& name) {
        BackendAccount();
        const std::string email = name + "@example.com";
        OtherBackend(name).RegisterEmail(email, "secret1", {}, {});
        Settle();
        std::string token;
        backend->LoginWithEmail(email, "secret1", [&](const std::string& issued) { token = issued; }, {});
        Settle();
        backend->ApplyToken(token, {}, {});
        Settle();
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
    std::map<std::string, std::unique_ptr<platform::LocalBackendService>> otherBackends;
};

}  // namespace testsupport
