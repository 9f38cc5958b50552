/*
 * Checks countdown timers, the labels that show them and the stored stamps that carry them over a
 * restart. Two clocks are in play: game time, moved by Frames and Seconds, decides when a timer or
 * label is polled, while the manual device clock decides how much of the wait has passed. A test
 * therefore moves the device clock first and then game time, so that the next poll sees the
 * change. TimeManager reaches its timers by position, and their start stamps go through the
 * settings store.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TestEngine.h"
#include "core/time/DisplayTime.h"
#include "core/time/TimeController.h"
#include "core/time/TimeManager.h"
#include "core/time/UpdateTimeComponenet.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/Settings.h"

namespace {

using vellora::TimeController;
using Status = TimeController::TimeStatus;

class CountdownTimerTest : public testsupport::EngineTest {
protected:
    // A manager with timers 0..2 at their positions, started with the scene.
    vellora::TimeManager& MakeManager() {
        auto& root = TestScene().CreateRoot("Timers");
        auto& manager = root.AddComponent<vellora::TimeManager>();
        for (int id = 0; id < 3; ++id) {
            // The id given to each timer equals its index in the list, because the tests use one
            // number both for At() and for the id passed to callbacks.
            manager.timeControllers.emplace_back(root.AddChild("Timer" + std::to_string(id)).AddComponent<TimeController>(id));
        }
        return manager;
    }

    // Installed as the Settings service for the test and kept here as well, so that tests can read
    // the raw keys. It belongs to the fixture and not to a scene, so its contents outlive a scene
    // load.
    std::shared_ptr<platform::MemorySettingsStore> store =
        scope.Use<platform::Settings>(std::make_shared<platform::MemorySettingsStore>());
};

TEST_F(CountdownTimerTest, ReportsProgressEachSecondAndCompletesOnceAfterTheWait) {
    auto& manager = MakeManager();
    auto& timer = manager.At(2);
    std::vector<std::string> events;
    auto progress = timer.InProgressCallback.Subscribe([&](int, std::uint64_t, std::uint64_t) { events.push_back("tick"); });
    auto completed = timer.CompletedCallback.Subscribe([&](int id) {
        events.push_back("done " + std::to_string(id));
        EXPECT_EQ(timer.Status(), Status::Empty) << "handlers see the timer emptied";
    });
    Frames(1);  // the manager starts polling
    manager.CreateTimer(2, 5'000, 0, true);
    // Polls come once a second of game time; the device clock moves with them here.
    for (int second = 0; second < 5; ++second) {
        clock->AdvanceSeconds(1.0);
        Seconds(1.0);
    }
    EXPECT_EQ(std::count(events.begin(), events.end(), "done 2"), 0) << "at exactly 5,000 ms it is not ready";
    // Takes the device clock to 5.5 s, past the 5 s wait. The polls during the further 3 s of game
    // time would expose a completion reported twice.
    clock->AdvanceSeconds(0.5);
    Seconds(1.0);
    Seconds(3.0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "done 2"), 1);
    EXPECT_GE(std::count(events.begin(), events.end(), "tick"), 4);
}

TEST_F(CountdownTimerTest, CreatedWithoutAutoStartWaitsForStart) {
    auto& manager = MakeManager();
    int started = 0;
    auto subscription = manager.At(0).StartedCallback.Subscribe([&](int) { ++started; });
    // This overload takes the wait in units, beginning with seconds: 30 becomes 30,000 ms. The
    // shorter overload used elsewhere takes milliseconds directly.
    manager.CreateTimer(0, 30, 0, 0, 0, 0, false);
    EXPECT_EQ(manager.At(0).Status(), Status::NotStarted);
    EXPECT_EQ(manager.At(0).WaitTime(), 30'000u);
    EXPECT_EQ(started, 0);
    manager.StartTimer(0);
    EXPECT_EQ(manager.At(0).Status(), Status::InProgress);
    EXPECT_EQ(started, 1);
    // MakeManager creates ids 0 to 2, so 3 is the first one past the end.
    EXPECT_THROW(manager.StartTimer(3), std::out_of_range);
}

TEST_F(CountdownTimerTest, CompletionHandlerCanRestartTheSameTimer) {
    auto& manager = MakeManager();
    Frames(1);
    int completions = 0;
    auto subscription = manager.At(1).CompletedCallback.Subscribe([&](int id) {
        // Runs inside the completion callback, which works because the timer is already emptied by
        // then. Only the first completion restarts it, so the handler can't keep itself going.
        if (++completions == 1) manager.CreateTimer(id, 10'000, 0, true);
    });
    manager.CreateTimer(1, 1'000, 0, true);
    // 2 s is past the 1 s wait. The restarted 10 s wait begins at this same clock reading, so it
    // is still in progress when checked.
    clock->AdvanceSeconds(2);
    Seconds(1.1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(manager.At(1).Status(), Status::InProgress);
}

TEST_F(CountdownTimerTest, TimerSurvivesARestartThroughTheStoredSettings) {
    {
        auto& manager = MakeManager();
        manager.CreateTimer(0, 60'000, 0, true);
    }
    // A new run: a fresh scene, the same stored settings, the wait ran out while the game was closed.
    engine->Scenes().Register("Again", [](engine::Scene&) {});
    engine->Scenes().LoadScene("Again");
    // 120 s is twice the stored 60 s wait.
    clock->AdvanceSeconds(120);
    auto& root = engine->Scenes().ActiveScene()->CreateRoot("Timers");
    auto& manager = root.AddComponent<vellora::TimeManager>();
    manager.timeControllers.emplace_back(root.AddChild("T0").AddComponent<TimeController>(0));
    bool done = false;
    // Subscribed before the frame runs, since the first poll already reports the completion.
    auto subscription = manager.At(0).CompletedCallback.Subscribe([&](int) { done = true; });
    Frames(1);
    EXPECT_TRUE(done) << "completes on the first poll after start-up";
}

TEST_F(CountdownTimerTest, NeverWrittenStampReadsZeroAndCreatesTheKey) {
    auto& timer = TestScene().CreateRoot("T").AddComponent<TimeController>(7);
    EXPECT_FALSE(store->HasKey("TimeManagerStartTime7"));
    EXPECT_EQ(timer.StartTime(), 0u);
    // The key is the fixed prefix followed by the timer's id, here 7. Reading is not free of side
    // effects: it stores "0" under a missing key.
    EXPECT_EQ(store->GetString("TimeManagerStartTime7"), "0");
}

TEST_F(CountdownTimerTest, DeactivatedTimerPollsAgainWhenShown) {
    auto& manager = MakeManager();
    Frames(1);
    manager.CreateTimer(0, 1'000, 0, true);
    bool done = false;
    auto subscription = manager.At(0).CompletedCallback.Subscribe([&](int) { done = true; });
    manager.At(0).GetNode().SetActive(false);
    clock->AdvanceSeconds(5);
    // Two seconds of game time would have allowed a poll, so the silence comes from the inactive
    // node and not from a lack of time.
    Seconds(2);
    EXPECT_FALSE(done);
    manager.At(0).GetNode().SetActive(true);
    // One frame is enough: showing the timer polls at once and does not wait out another second.
    Frames(1);
    EXPECT_TRUE(done);
}

class DisplayTimeTest : public CountdownTimerTest {
protected:
    vellora::DisplayTime& MakeDisplay(bool oneLine) {
        auto& root = TestScene().CreateRoot("Display");
        auto& display = root.AddComponent<vellora::DisplayTime>();
        display.oneLineTime = oneLine;
        // The three positions are hours, minutes and seconds, in that order. In one-line mode the
        // tests read the whole text from timeText[0].
        for (int i = 0; i < 3; ++i) {
            display.timeAmountText.emplace_back(root.AddChild("Amount" + std::to_string(i)).AddComponent<engine::Text>());
            display.timeText.emplace_back(root.AddChild("Unit" + std::to_string(i)).AddComponent<engine::Text>());
        }
        return display;
    }
    std::vector<std::string> Texts(const std::vector<engine::Ref<engine::Text>>& labels) {
        std::vector<std::string> out;
        for (auto& label : labels) out.push_back(label->GetText());
        return out;
    }
};

TEST_F(DisplayTimeTest, SplitLabelsUseThePluralOfTheTotal) {
    auto& display = MakeDisplay(false);
    // 3,601 s splits into 1 h, 0 min and 1 s. The unit form follows the total and not each amount,
    // so "Hours" stands beside 1; a total of 1 makes all three singular.
    display.ShowTime(3'601);
    EXPECT_EQ(Texts(display.timeAmountText), (std::vector<std::string>{"1", "0", "1"}));
    EXPECT_EQ(Texts(display.timeText), (std::vector<std::string>{" Hours ", " Minutes ", " Seconds "}));
    display.ShowTime(1);
    EXPECT_EQ(Texts(display.timeAmountText), (std::vector<std::string>{"0", "0", "1"}));
    EXPECT_EQ(Texts(display.timeText), (std::vector<std::string>{" Hour ", " Minute ", " Second "}));
}

TEST_F(DisplayTimeTest, OneLineAndFinishedWaits) {
    auto& display = MakeDisplay(true);
    display.ShowTime(59);
    EXPECT_EQ(display.timeText[0]->GetText(), " 0h 0m 59s");
    auto start = static_cast<std::uint64_t>(clock->LocalTicks());
    clock->AdvanceSeconds(10);
    // 10 s have passed of a 5 s wait, so the call answers false and writes no text.
    EXPECT_FALSE(display.ShowTime(start, 5'000));
    EXPECT_EQ(display.timeText[0]->GetText(), " 0h 0m 59s") << "labels keep their last text";
}

TEST_F(DisplayTimeTest, FillShowsTheElapsedFractionAndHidingResumesCorrectly) {
    auto& display = MakeDisplay(true);
    auto& fill = display.GetNode().AddChild("Fill").AddComponent<engine::Image>();
    auto start = static_cast<std::uint64_t>(clock->LocalTicks());
    clock->AdvanceSeconds(300);
    display.SetupTime(start, 600'000, engine::Ref<engine::Image>(fill));
    // 300 s of 600 s have passed, which fills half the image.
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.5f);
    display.PlayTime(start, 600'000);
    display.GetNode().SetActive(false);
    clock->AdvanceSeconds(60);
    display.GetNode().SetActive(true);
    // 360 s of 600 s have passed, leaving 240 s. The time spent hidden counts because the
    // remainder is worked out from the start stamp, not from the updates that ran.
    EXPECT_EQ(display.timeText[0]->GetText(), " 0h 4m 0s");
    EXPECT_TRUE(display.IsTimePlaying());
}

TEST_F(DisplayTimeTest, ACountdownSetUpWhileHiddenWarnsOfNothingAndCountsOnceShown) {
    auto& display = MakeDisplay(true);
    auto& fill = display.GetNode().AddChild("Fill").AddComponent<engine::Image>();
    display.GetNode().SetActive(false);
    auto start = static_cast<std::uint64_t>(clock->LocalTicks());
    {
        testsupport::LogCapture log;
        display.SetupTime(start, 600'000, engine::Ref<engine::Image>(fill));
        // The streamed text is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    }
    clock->AdvanceSeconds(300);
    display.GetNode().SetActive(true);
    EXPECT_EQ(display.timeText[0]->GetText(), " 0h 5m 0s");
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.5f);
    clock->AdvanceSeconds(60);
    // Slightly over a second, so that the once-a-second update is sure to fall within it.
    Seconds(1.1);
    EXPECT_EQ(display.timeText[0]->GetText(), " 0h 4m 0s") << "it goes on counting";
}

TEST_F(CountdownTimerTest, UpdateTimeLabelFollowsItsTimer) {
    auto& manager = MakeManager();
    auto& label = TestScene().CreateRoot("Label");
    auto& follower = label.AddComponent<vellora::UpdateTimeComponenet>();
    follower.timeController = engine::Ref<TimeController>(&manager.At(0));
    follower.timerText = engine::Ref<engine::Text>(label.AddComponent<engine::Text>());
    // Wired after the enable, as a scene builder would before it: re-enable to pick up the timer.
    label.SetActive(false);
    label.SetActive(true);
    int completions = 0;
    auto subscription = follower.OnTimeComplete.Subscribe([&] { ++completions; });
    Frames(1);
    manager.CreateTimer(0, 3'725'000, 0, true);
    Seconds(1.1);
    // 3,725,000 ms is 3,725 s: 3,600 + 2 × 60 + 5. The device clock has not moved, so the full
    // wait is still shown.
    EXPECT_EQ(follower.timerText->GetText(), " 1h 2m 5s");
    // 4,000 s is past the 3,725 s wait, so the next poll completes the timer and the follower
    // passes that on.
    clock->AdvanceSeconds(4'000);
    Seconds(1.1);
    EXPECT_EQ(completions, 1);
}

}  // namespace
