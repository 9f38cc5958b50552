/*
 * Drives a settings switch inside an engine test scene and checks what it shows, stores, reports
 * and applies. The fixture puts its own settings store and audio manager in place, and wires an
 * analytics controller to a recorder that appends to the shared vector of sent events. Make builds
 * a switch and remembers its panel, body and knob, which the later checks read. Tests then advance
 * time by frames, and let the starting animation run out before tapping, because a tap during an
 * animation is dropped.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "LogCapture.h"
#include "TestEngine.h"
#include "core/save/PlayerCloudData.h"
#include "core/save/PlayerRecord.h"
#include "core/save/VLPlayerData.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "platform/audio/AudioManager.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/Settings.h"
#include "shell/analytics/QAnalyticsController.h"
#include "shell/settings/VLSwitchController.h"

namespace vellora {
namespace {

using Playlist = platform::AudioManager::PlaylistState;

// One recorded event. Empty parameters mean that the sender passed a null pointer, which stays
// distinct from passing an empty set.
struct Sent {
    ANALYTICS_EVENTS event;
    std::optional<AnalyticsParameters> parameters;
};

class RecordingAnalytics : public engine::Component, public IAnalyticsManageable {
public:
    // Keeps a pointer to the fixture's vector, so a test can read the events without finding this
    // component in the scene.
    explicit RecordingAnalytics(std::vector<Sent>& sent) : sent_(&sent) {}
    void Init() override {}
    void SendEvent(ANALYTICS_EVENTS event, const AnalyticsParameters* parameters) override {
        // The parameters are copied, so the record does not depend on how long the sender keeps
        // its own.
        sent_->push_back({event, parameters ? std::optional<AnalyticsParameters>(*parameters) : std::nullopt});
    }

private:
    std::vector<Sent>* sent_;
};

class VLSwitchControllerTest : public testsupport::EngineTest {
protected:
    // The default member initializers further down run before this body, so audio and sent can
    // already be used here.
    VLSwitchControllerTest() {
        audio->AddPlaylistController("PlaylistController", {"Theme", "Second"});
        audio->AddSoundGroup("Click", "SFX");

        engine::Node& node = TestScene().CreateRoot("Analytics");
        auto& controller = node.AddComponent<QAnalyticsController>();
        controller.analyticsManagers.emplace_back(&node.AddComponent<RecordingAnalytics>(sent));
        // One flag out of six is on, and the three toggle events are routed to one service, so a
        // single toggle leaves a single record. The tests count on that when they expect exactly
        // one event.
        controller.projectSetting->activeServices = {true, false, false, false, false, false};
        for (ANALYTICS_EVENTS event : {ANALYTICS_EVENTS::MUSIC_TOGGLE, ANALYTICS_EVENTS::SFX_TOGGLE,
                                       ANALYTICS_EVENTS::NOTIFICATION_TOGGLE}) {
            // The table is indexed by the numeric value of the event.
            controller.eventSettings->analyticsEvent[static_cast<std::size_t>(event)].sendEventTo = {
                ANALYTICS_SERVICE::ENGINE_ANALYTICS};
        }
    }

    // A switch on a panel: the body and the knob (resting 4 units up) are children of the switch.
    VLSwitchController& Make(const std::string& setting) {
        // The three pointers are overwritten on each call, so ExpectResting and the panel
        // operations refer to the latest switch. A test that makes several destroys the old panel
        // first.
        panel = &TestScene().CreateRoot("Panel");
        engine::Node& node = panel->AddChild(setting + "Switch");
        auto& control = node.AddComponent<VLSwitchController>();
        control.settingName = setting;
        body = &node.AddChild("Body").AddComponent<engine::Image>();
        knob = &node.AddChild("Knob");
        // The height is not zero, so that an animation that wrongly reset y while moving x would
        // be noticed.
        knob->Rect().anchoredPosition = {0.0f, 4.0f};
        control.ContainerImage = body;
        control.ButtonTransform = knob;
        return control;
    }

    // The two resting positions are not mirror images: 20 for on and -17.2 for off. The colour is
    // compared exactly, so an animation has to finish on its end value and not merely close to it.
    void ExpectResting(bool on) {
        EXPECT_FLOAT_EQ(knob->Rect().anchoredPosition.x, on ? 20.0f : -17.2f);
        EXPECT_FLOAT_EQ(knob->Rect().anchoredPosition.y, 4.0f);
        EXPECT_EQ(body->GetColor(), on ? VLSwitchController::onColor : VLSwitchController::offColor);
    }

    // Drops the parameters, for tests that care just about which events came and in what order.
    std::vector<ANALYTICS_EVENTS> Events() const {
        std::vector<ANALYTICS_EVENTS> events;
        for (const auto& s : sent) events.push_back(s.event);
        return events;
    }

    // The same object is installed as the current settings and kept here, so tests can prepare
    // values and read back what the switch wrote.
    std::shared_ptr<platform::MemorySettingsStore> store =
        scope.Use<platform::Settings>(std::make_shared<platform::MemorySettingsStore>());
    std::shared_ptr<platform::AudioManager> audio =
        scope.Use<platform::AudioManager>(std::make_shared<platform::AudioManager>());
    std::vector<Sent> sent;
    engine::Node* panel = nullptr;
    engine::Image* body = nullptr;
    engine::Node* knob = nullptr;
};

TEST_F(VLSwitchControllerTest, StartsAtTheStoredStateWithAbsentReadingAsOn) {
    // Of the stored numbers only 1 means on: 2 rests at off, although it is not zero. A missing
    // value counts as on.
    const struct {
        const char* name;
        std::optional<int> stored;
        bool on;
    } cases[] = {{"absent", std::nullopt, true}, {"1", 1, true}, {"0", 0, false}, {"2 is not on", 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the value of the previous case would remain, and a case without a stored
        // value would not test absence.
        store->DeleteAll();
        if (c.stored) store->SetInt("MusicToggle", *c.stored);
        auto& control = Make("Music");
        Frames(1);
        EXPECT_TRUE(control.isRunning());
        Seconds(0.5);
        EXPECT_FALSE(control.isRunning());
        ExpectResting(c.on);
        EXPECT_EQ(control.switchStatus(), c.on);
        // The extra frame after this lets the removal take effect before the next case builds its
        // own panel.
        engine->Destroy(*panel);
        Frames(1);
    }
    EXPECT_TRUE(sent.empty()) << "starting sends nothing";
}

TEST_F(VLSwitchControllerTest, AnimationStepsAtOnceThenEveryFrameInStraightLines) {
    auto& control = Make("SFX");
    Seconds(1);
    control.ToggleSwitch();  // on -> off; the last frame was 1/60 s
    const float step = (1.0f / 60.0f) / 0.5f;
    // The tap itself makes the first step, using the length of the last frame. With 1/60 s out of
    // 0.5 s the step is 1/30, so x goes from 20 to 20 - 37.2/30 = 18.76.
    EXPECT_NEAR(knob->Rect().anchoredPosition.x, 20.0f + (-17.2f - 20.0f) * step, 1e-4);
    EXPECT_NEAR(body->GetColor().g, 189.0f / 255.0f + (1.0f - 189.0f / 255.0f) * step, 1e-4);
    Frames(14);  // fifteen steps: 0.25 s, half-way
    // Half-way between 20 and -17.2 is 1.4. The tolerance is wider than for the first step because
    // fifteen rounded steps have added up.
    EXPECT_NEAR(knob->Rect().anchoredPosition.x, 20.0f + (-17.2f - 20.0f) * 0.5f, 1e-3);
    EXPECT_NEAR(body->GetColor().r, (101.0f / 255.0f + 1.0f) * 0.5f, 1e-3);
    EXPECT_FLOAT_EQ(knob->Rect().anchoredPosition.y, 4.0f);
    EXPECT_TRUE(control.isRunning());
    // This makes 31 steps in all, one more than the 30 that half a second needs, so rounding in
    // the summed time cannot leave the animation unfinished.
    Frames(16);
    EXPECT_FALSE(control.isRunning());
    ExpectResting(false);
}

TEST_F(VLSwitchControllerTest, TapsWhileAnimatingAreDropped) {
    auto& control = Make("Music");
    Seconds(1);
    control.ToggleSwitch();
    Seconds(0.25);
    control.ToggleSwitch();  // dropped
    // 0.55 s have now passed since the first tap, enough for its animation to end. Had the second
    // tap counted, the store would hold 1 again and there would be two events.
    Seconds(0.3);
    EXPECT_EQ(store->GetInt("MusicToggle", -1), 0);
    EXPECT_EQ(Events(), std::vector<ANALYTICS_EVENTS>{ANALYTICS_EVENTS::MUSIC_TOGGLE});
    ExpectResting(false);
    control.ToggleSwitch();  // idle again
    EXPECT_EQ(store->GetInt("MusicToggle", -1), 1);
}

TEST_F(VLSwitchControllerTest, EachSwitchStoresSendsAndApplies) {
    // Looks the playlist up on each call, because the checks run after the tap and need the state
    // of that moment.
    const auto playlist = [this] { return *audio->PlaylistOf("PlaylistController"); };
    const struct {
        const char* setting;
        // The state before the tap; the stored value and the reported status are expected to be
        // its opposite.
        bool from;
        const char* key;
        ANALYTICS_EVENTS event;
        std::function<void()> check;
    } cases[] = {
        {"Music", true, "MusicToggle", ANALYTICS_EVENTS::MUSIC_TOGGLE,
         [&] { EXPECT_EQ(playlist().state, Playlist::Paused); }},
        {"Music", false, "MusicToggle", ANALYTICS_EVENTS::MUSIC_TOGGLE,
         [&] {
             EXPECT_EQ(playlist().state, Playlist::Playing);
             // Song 0 and a last record of "Theme" tell a restart from a mere resume.
             EXPECT_EQ(playlist().song, 0u);
             EXPECT_EQ(audio->Records().back().sound, "Theme") << "restarted from its first song";
         }},
        {"SFX", true, "SFXToggle", ANALYTICS_EVENTS::SFX_TOGGLE, [&] { EXPECT_TRUE(audio->IsBusMuted("SFX")); }},
        {"SFX", false, "SFXToggle", ANALYTICS_EVENTS::SFX_TOGGLE, [&] { EXPECT_FALSE(audio->IsBusMuted("SFX")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.setting) + (c.from ? " off" : " on"));
        store->SetInt(c.key, c.from ? 1 : 0);
        // The audio is first brought to the state that matches the stored value, so what the check
        // finds was caused by the tap and not left over from the previous case.
        if (c.from) {
            audio->UnmuteBus("SFX");
            audio->RestartPlaylist("PlaylistController");
        } else {
            audio->MuteBus("SFX");
            audio->PauseAllPlaylists();
        }
        sent.clear();
        auto& control = Make(c.setting);
        // Outlasts the half-second starting animation, during which the tap would be dropped.
        Seconds(0.6);
        control.ToggleSwitch();
        Frames(1);
        EXPECT_EQ(store->GetInt(c.key, -1), c.from ? 0 : 1);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].event, c.event);
        EXPECT_EQ(sent[0].parameters, (AnalyticsParameters{{"status", !c.from}}));
        c.check();
        engine->Destroy(*panel);
        Frames(1);
    }
}

TEST_F(VLSwitchControllerTest, NotificationSwitchShowsAndSetsTheRecordFlag) {
    VLPlayerData playerData;
    PlayerRecord::Current().Change([](PlayerCloudData& data) { data.showNotifications = false; });
    // The change just made would itself mark the record as changed, so the mark is cleared to let
    // the later check see the tap's effect alone.
    PlayerRecord::Current().ClearChanged();
    auto& control = Make("Notification");
    // Set before the first frame runs, so the switch already has it when it settles on its
    // starting state.
    control.playerData = &playerData;
    Seconds(0.6);
    ExpectResting(false);  // the record's flag, not the absent stored value

    control.ToggleSwitch();
    EXPECT_TRUE(PlayerRecord::Current().Data().showNotifications);
    EXPECT_TRUE(PlayerRecord::Current().Changed()) << "so that it is saved";
    EXPECT_EQ(store->GetInt("NotificationToggle", -1), 1);
    Frames(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].event, ANALYTICS_EVENTS::NOTIFICATION_TOGGLE);
    EXPECT_EQ(sent[0].parameters, (AnalyticsParameters{{"status", true}}));
    Seconds(0.6);
    ExpectResting(true);
}

TEST_F(VLSwitchControllerTest, HiddenMidAnimationEndsAtItsStateAndStaysUsable) {
    auto& control = Make("SFX");
    Seconds(0.6);
    control.ToggleSwitch();
    Seconds(0.1);
    panel->SetActive(false);
    // No frame has run since the panel was hidden, so hiding itself must stop the animation and
    // jump to the end state, with 0.4 s still to go.
    EXPECT_FALSE(control.isRunning());
    ExpectResting(false);

    // Set while hidden: no frames reach it, so it goes straight to the stored state.
    store->SetInt("SFXToggle", 1);
    control.SetSwitch();
    ExpectResting(true);

    panel->SetActive(true);
    // Works at once because no animation was left pending: the stored 1 becomes 0.
    control.ToggleSwitch();
    EXPECT_EQ(store->GetInt("SFXToggle", -1), 0);
}

}  // namespace
}  // namespace vellora
