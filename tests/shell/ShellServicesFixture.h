#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "RecordingViews.h"
#include "TestEngine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/Settings.h"
#include "platform/views/Views.h"
#include "shell/analytics/IAnalyticsManageable.h"
#include "shell/analytics/QAnalyticsController.h"
#include "shell/navigation/VLNavigationSystem.h"

namespace vellora::testing {

// One analytics event as the first service received it.
struct SentEvent {
    ANALYTICS_EVENTS event;
    std::optional<AnalyticsParameters> parameters;
    bool operator==(const SentEvent&) const = default;
};

// An analytics service that writes down what reaches it.
class EventRecorder : public engine::Component, public IAnalyticsManageable {
public:
    explicit EventRecorder(std::vector<SentEvent>& sent) : sent_(&sent) {}
    void Init() override {}
    void SendEvent(ANALYTICS_EVENTS event, const AnalyticsParameters* parameters) override {
        sent_->push_back({event, parameters ? std::optional<AnalyticsParameters>(*parameters) : std::nullopt});
    }

private:
    std::vector<SentEvent>* sent_;
};

// An engine on a manual clock with the device services of the settings screen fresh for each test: an in-memory
// store, views, and an analytics controller whose one active service records every event as it is sent. The
// player record starts as a new player's, as every test's scope gives it.
class ShellServicesTest : public testsupport::EngineTest {
protected:
    ShellServicesTest() {
        engine::Node& node = TestScene().CreateRoot("Analytics");
        auto& controller = node.AddComponent<QAnalyticsController>();
        controller.projectSetting->activeServices = {true, false, false, false, false, false};
        controller.analyticsManagers.emplace_back(&node.AddComponent<EventRecorder>(sent));
        Frames(1);
    }

    // The events sent so far, which are then forgotten.
    std::vector<SentEvent> TakeEvents() { return std::exchange(sent, {}); }

    static SentEvent Event(ANALYTICS_EVENTS event) { return {event, std::nullopt}; }
    static SentEvent Event(ANALYTICS_EVENTS event, AnalyticsParameters parameters) {
        return {event, std::move(parameters)};
    }

    // A view of "MainMenu", shown or hidden at the start.
    engine::Node& MainMenuView(const std::string& name, bool shown) {
        engine::Node& node = TestScene().CreateRoot(name);
        node.SetActive(shown);
        views->Register("MainMenu", name, node);
        return node;
    }
    // A view for every panel of the main menu, all hidden but the bottom bar.
    void MainMenuPanels() {
        for (const std::string& name : VLNavigationSystem::DefaultPanelNames()) {
            MainMenuView(name, name == "BottomPanel");
        }
    }

    std::shared_ptr<platform::SettingsStore> store =
        scope.Use<platform::Settings>(std::make_shared<platform::MemorySettingsStore>());
    std::shared_ptr<platform::Views> views = scope.Use<platform::Views>(testsupport::RecordingViews());
    std::vector<SentEvent> sent;
};

}  // namespace vellora::testing
