#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameTest.h"
#include "account/gate/VLSplashScreenManager.h"
#include "core/loading/LoadHelper.h"
#include "core/services/BeamableManager.h"
#include "core/services/GetSocialManager.h"
#include "platform/analytics/LocalEngineAnalytics.h"
#include "platform/backend/LocalBackendService.h"
#include "platform/settings/Settings.h"
#include "platform/views/Views.h"
#include "scenes/boot/SceneRegistry.h"
#include "shell/analytics/ANALYTICS_EVENTS.h"
#include "shell/analytics/QAnalyticsConstants.h"

namespace testsupport {

// The welcome scene as a normal start loads it, on the run's services over a fresh data folder. A test sets up
// the device (stored settings, remote configuration, a signed-in account) before Start().
class WelcomeTest : public GameTest {
protected:
    static constexpr const char* Category = "WelcomeScreen";

    WelcomeTest() {
        // What a run keeps for its whole life starts afresh with each test's run.
        vellora::VLSplashScreenManager::GenderSelectedBool = false;
        vellora::LoadHelper::IsLoading = false;
        vellora::VLSplashScreenManager::QuitApplication = [this] { ++quits; };
        Views().SetRecording(true);
    }
    ~WelcomeTest() override { vellora::VLSplashScreenManager::QuitApplication = nullptr; }

    platform::SettingsStore& Stored() { return platform::Settings::Current(); }
    platform::Views& Views() { return platform::Views::Current(); }

    // The remote configuration the service answers with from now on: a JSON object, or any text.
    void RemoteConfig(const std::string& text) {
        std::ofstream(scope.DataFolder() / "remoteconfig.json", std::ios::trunc) << text;
    }

    void Start(double seconds = 1.0) {
        engine->Scenes().LoadScene(vellora::SceneRegistry::FirstScene());
        Seconds(seconds);
    }

    bool Visible(const std::string& view) { return Views().IsVisible(Category, view); }
    // How often `view` of the welcome screen was asked to show.
    int Shows(const std::string& view) {
        int count = 0;
        for (const auto& call : Views().Calls()) {
            count += call.category == Category && call.name == view && call.kind == platform::ViewEventKind::Show;
        }
        return count;
    }
    // The popup instances made, by template name, oldest first.
    std::vector<std::string> Popups() {
        std::vector<std::string> names;
        for (const auto& popup : Views().Popups()) names.push_back(popup->templateName);
        return names;
    }

    // The wire names the engine's analytics received, oldest first.
    std::vector<std::string> SentEvents() {
        auto analytics = std::dynamic_pointer_cast<platform::LocalEngineAnalytics>(
            scope.Services().Device().Analytics().engineAnalytics);
        std::vector<std::string> names;
        for (const auto& call : analytics->Calls()) names.push_back(call.arguments.value("name", ""));
        return names;
    }
    int Sent(vellora::ANALYTICS_EVENTS event) {
        const std::string wire = vellora::QAnalyticsConstants::GetEventName(static_cast<int>(event));
        int count = 0;
        for (const auto& name : SentEvents()) count += name == wire;
        return count;
    }

    // The backend client, ready.
    platform::LocalBackendService& Backend() {
        auto& gateway = vellora::BeamableManager::Instance();
        gateway.Init();
        Seconds(0.5);
        return dynamic_cast<platform::LocalBackendService&>(*gateway.backendClient);
    }
    // Signs the device in on both services with an e-mail account, before the welcome scene starts.
    void SignIn() {
        Backend().RegisterEmail("ann@example.com", "secret1", {}, {});
        Seconds(0.5);
        vellora::GetSocialManager::Instance().Login(
            vellora::GetSocialManager::GenerateUserIdentity(vellora::BeamableManager::Instance().userId()), {}, {});
        Seconds(0.5);
    }
    // Gives the signed-in profile the onboarding properties at `version`.
    void Onboarded(const std::string& version) {
        auto& social = vellora::GetSocialManager::Instance();
        social.AddOnboardingProperties({{"bio", "Hello"}, {"avatar", "3"}, {"gender", "Female"}},
                                       {{"onboarding_complete", "1"}}, {}, {});
        Seconds(0.5);
        social.UpdatePrivateProperty("onboarding_version", version);
        Seconds(0.5);
    }

    int quits = 0;
};

}  // namespace testsupport
