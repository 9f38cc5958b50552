/*
 * Plays tutorials in a scene by tapping at screen points, and checks which taps move a tutorial
 * on, press a hotspot or fall through to the game. The fixture supplies the controller, the stored
 * settings, the scene's parts and the counters of hotspot presses and game taps; tests set the
 * game counter back to zero between passes. Other tests cover what is left behind when a tutorial
 * is finished, skipped, replaced or resumed from a stored position. Voice loads are completed by
 * hand, so a test decides whether a clip arrives before or after its task has gone.
 */
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TempDir.h"
#include "TutorialFixture.h"
#include "core/content/AssetManager.h"
#include "engine/Log.h"
#include "platform/settings/SqliteSettingsStore.h"

namespace vellora {
namespace {

using testing::BelowReceiver;
using testing::InReceiver;
using testing::TutorialTest;
using Type = TutorialTaskType;

// A hotspot inside the receiver, around InReceiver, and one below it, around BelowReceiver.
constexpr engine::Rect HotspotInReceiver{220.0f, 590.0f, 100.0f, 100.0f};
constexpr engine::Rect HotspotBelowReceiver{220.0f, 110.0f, 100.0f, 100.0f};

// One row is a single task, a single tap and the three results expected of it. Advancing and
// pressing are separate results: a hotspot outside the receiver is pressed without moving the
// tutorial on.
struct TapCase {
    const char* name;
    TutorialTaskType type;
    HotspotCallType callType;
    engine::Rect hotspot;
    // For an unrestricted task: its event arrives before the tap.
    bool eventFirst;
    // Input blockers of an unrestricted task.
    std::vector<engine::Rect> blockers;
    engine::Vector2 tap;
    // Whether the tap takes the tutorial from task 0 to task 1.
    bool advances;
    int hotspotPresses;
    // Counts taps that got past the tutorial to the game beneath it.
    int gameTaps;
};

// GoogleTest finds this by argument type and prints the row's name where it would otherwise dump
// the raw bytes.
void PrintTo(const TapCase& c, std::ostream* out) { *out << c.name; }

// A hotspot task advances when the tap hits both the hotspot and the receiver. An unrestricted
// task lets the same tap through to the game until its event has come, unless a blocker lies under
// it: the one here covers x 200 to 340 and y 600 to 680. After the event the task takes taps
// itself, and presses the hotspot only when its call type asks for it.
const TapCase TapCases[] = {
    {"AnywhereInsideReceiver", Type::ClickAnywhere, HotspotCallType::None, {}, false, {},
     InReceiver, true, 0, 0},
    {"AnywhereOutsideReceiver", Type::ClickAnywhere, HotspotCallType::None, {}, false, {},
     BelowReceiver, false, 0, 0},
    {"HotspotTapBesideIt", Type::ClickHotspot, HotspotCallType::OnClick, HotspotBelowReceiver, false, {},
     InReceiver, false, 0, 0},
    {"HotspotTapInsideReceiver", Type::ClickHotspot, HotspotCallType::OnClick, HotspotInReceiver, false, {},
     InReceiver, true, 1, 0},
    {"HotspotTapOutsideReceiver", Type::ClickHotspot, HotspotCallType::OnClick, HotspotBelowReceiver, false, {},
     BelowReceiver, false, 1, 0},
    {"UnrestrictedBeforeItsEventPlaysTheGame", Type::Unrestricted, HotspotCallType::OnClick, {}, false, {},
     InReceiver, false, 0, 1},
    {"UnrestrictedBlockerFencesTheGame", Type::Unrestricted, HotspotCallType::OnClick, {}, false,
     {{200.0f, 600.0f, 140.0f, 80.0f}}, InReceiver, false, 0, 0},
    {"UnrestrictedAfterItsEventPresses", Type::Unrestricted, HotspotCallType::OnClick, {}, true, {},
     InReceiver, true, 1, 0},
    {"UnrestrictedAfterItsEventWithoutCall", Type::Unrestricted, HotspotCallType::None, {}, true, {},
     InReceiver, true, 0, 0},
    {"UnrestrictedAfterItsEventOutsideReceiver", Type::Unrestricted, HotspotCallType::OnClick, {}, true, {},
     BelowReceiver, false, 1, 0},
};

// The shared fixture already is a test class, so just the parameter interface is added to it.
class TutorialTapTest : public TutorialTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TutorialTapTest, TapOnTheTask) {
    const TapCase& c = GetParam();
    TutorialTask task = Task(c.type);
    task.hotspotCallType = c.callType;
    task.hotspotPanelName = "Panel";
    task.hotspotIndex = 1;
    task.inputHotspotAnchorData = RectAt(c.hotspot);
    task.eventToListenFor = EVENTS::ON_MEME_SELECTED;
    for (const engine::Rect& blocker : c.blockers) task.inputBlockersAnchorData.push_back(RectAt(blocker));
    // The second task gives the index somewhere to go; with one task, an advancing tap would
    // finish the tutorial.
    Begin(MakeTutorial({task, Task(Type::ClickAnywhere)}));
    ASSERT_EQ(Controller().CurrentTaskIndex(), 0);
    // Sent after the task has begun, so that the task is already listening for it.
    if (c.eventFirst) Trigger(EVENTS::ON_MEME_SELECTED);

    TapAt(c.tap);

    EXPECT_EQ(Controller().CurrentTaskIndex(), c.advances ? 1 : 0);
    EXPECT_EQ(hotspotPresses, c.hotspotPresses);
    EXPECT_EQ(gameTaps, c.gameTaps);
}

// The row names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Kinds, TutorialTapTest, ::testing::ValuesIn(TapCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialTest, FirstTaskShowsTheNextFrameAndTakesTapsAfterItsDelay) {
    TutorialTask first = Task(Type::ClickAnywhere);
    first.startDelay = 0.5f;
    first.character = TutorialCharacterType::Woman;
    first.text = "Hello";
    first.audio = {"TutorialPack", "hello"};
    int changes = 0;
    auto counted = Controller().TaskChanged.Subscribe([&](TutorialController&, const TutorialTask&) { ++changes; });

    // Calls the controller directly, to look at the moment before the first frame, when nothing
    // has been announced or blocked yet.
    Controller().BeginTutorial(MakeTutorial({first, Task(Type::ClickAnywhere)}));
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(BlockerActive());
    Frames(1);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(BlockerActive());
    EXPECT_TRUE(Controller().IsTutorialPlaying());
    // During the start delay the blocker is already up while the overlay is still hidden, so an
    // early tap reaches neither the task nor the game.
    EXPECT_FALSE(OverlayShown());

    TapAt(InReceiver);  // during the delay
    EXPECT_EQ(Controller().CurrentTaskIndex(), 0);
    Seconds(0.5);
    EXPECT_TRUE(OverlayShown());
    EXPECT_TRUE(cast->woman->Visible());
    EXPECT_EQ(cast->woman->BubbleText(), "Hello");
    TapAt(InReceiver);
    EXPECT_EQ(Controller().CurrentTaskIndex(), 1);
    // Covers both taps, the one swallowed during the delay as well as the one that moved the task
    // on.
    EXPECT_EQ(gameTaps, 0);
}

// A stored position: none or below 1 starts over, one inside the tutorial resumes there as a task of its own,
// one at or past the end shows nothing.
TEST_F(TutorialTest, ResumesFromTheStoredPosition) {
    struct Case {
        int stored;
        // Empty when the tutorial must not be shown at all.
        std::optional<int> shown;
    };
    // The tutorial has three tasks, so 2 is its last position, 3 the first one past the end and 7
    // lies well beyond it.
    for (const Case c : {Case{0, 0}, Case{-3, 0}, Case{2, 2}, Case{3, std::nullopt}, Case{7, std::nullopt}}) {
        SCOPED_TRACE(c.stored);
        store->SetInt("TestCurrentTaskIndex", c.stored);
        testsupport::LogCapture log;
        // Debug output is on just while the tutorial begins, since that is when the message about
        // a finished tutorial is written.
        engine::Log::SetDebugEnabled(true);
        Begin(MakeTutorial({Task(Type::ClickAnywhere), Task(Type::ClickAnywhere), Task(Type::ClickAnywhere)}));
        engine::Log::SetDebugEnabled(false);
        if (!c.shown) {
            EXPECT_TRUE(log.Contains("Tutorial already finished!"));
            EXPECT_FALSE(OverlayShown());
            TapAt(InReceiver);
            EXPECT_EQ(gameTaps, 1) << "nothing of the tutorial may keep taps off the game";
            gameTaps = 0;
            continue;
        }
        EXPECT_EQ(Controller().CurrentTaskIndex(), *c.shown);
        EXPECT_TRUE(OverlayShown());
        EXPECT_TRUE(BlockerActive());
        TapAt(InReceiver);
        // Resuming at 2, the tap finishes the last task and the index becomes 3, the number of
        // tasks. That is the same value which, when stored, marks a tutorial as finished.
        EXPECT_EQ(Controller().CurrentTaskIndex(), *c.shown + 1);
        EXPECT_EQ(gameTaps, 0);
    }
}

TEST_F(TutorialTest, CompletionKeepsThePositionOnlyWhenAsked) {
    for (const bool saveProgress : {true, false}) {
        SCOPED_TRACE(saveProgress);
        // Removes the position kept by the previous pass, which would stop this one from showing.
        store->DeleteAll();
        const auto tutorial = MakeTutorial({Task(Type::ClickAnywhere), Task(Type::ClickAnywhere)}, saveProgress);
        Begin(tutorial);
        TapAt(InReceiver);
        TapAt(InReceiver);
        EXPECT_FALSE(OverlayShown());
        EXPECT_FALSE(BlockerActive());
        EXPECT_FALSE(Controller().IsTutorialPlaying());
        // Both tasks are done after two taps, so this third one must reach the game.
        TapAt(InReceiver);
        EXPECT_EQ(gameTaps, 1);
        gameTaps = 0;
        if (saveProgress) {
            // Two tasks were finished, so the kept position is 2, one past the last index.
            EXPECT_EQ(store->GetInt("TestCurrentTaskIndex", -1), 2);
            EXPECT_TRUE(store->HasKey("TestPanelToResume"));
            EXPECT_EQ(store->GetString("TestPanelToResume", "x"), "");
        } else {
            // Without saving, a completed tutorial leaves no key of any kind in the store.
            EXPECT_TRUE(store->Dump().empty());
        }

        Begin(tutorial);
        EXPECT_EQ(OverlayShown(), !saveProgress) << "a kept position never plays again; an unkept one starts over";
    }
}

TEST_F(TutorialTest, LastTaskCanLeaveTheEmptiedOverlayUp) {
    TutorialTask last = Task(Type::ClickAnywhere);
    last.doNotHideTutorialUI = true;
    last.hideSkipButton = false;
    last.character = TutorialCharacterType::Men;
    last.text = "Bye";
    last.audio = {"TutorialPack", "bye"};
    last.indicator = TutorialIndicatorType::Finger;
    Begin(MakeTutorial({last}));
    // Gives the finger time to appear, so that its absence after the tap means it was taken down.
    Seconds(0.2);
    ASSERT_TRUE(indicators->fingers.FingerUp->ActiveSelf());
    TapAt(InReceiver);
    // The overlay itself stays, but the skip button, the character and the finger are cleared from
    // it, and the next tap goes through it to the game.
    EXPECT_TRUE(OverlayShown());
    EXPECT_FALSE(ui->skipButton->ActiveSelf());
    EXPECT_FALSE(cast->men->Visible());
    EXPECT_FALSE(indicators->fingers.FingerUp->ActiveSelf());
    TapAt(InReceiver);
    EXPECT_EQ(gameTaps, 1);
}

TEST_F(TutorialTest, TriggerTaskLetsACallerBeginItsOwnTutorialAtOnce) {
    Begin(MakeTutorial({Task(Type::ClickAnywhere), Task(Type::TriggerTask), Task(Type::ClickAnywhere)}));
    EXPECT_TRUE(Controller().IsTutorialPlaying());
    TapAt(InReceiver);
    EXPECT_EQ(Controller().CurrentTaskIndex(), 1);
    // The index stays on the trigger task, yet the controller no longer reports that it is
    // playing. This tells a caller that it may begin its own tutorial now.
    EXPECT_FALSE(Controller().IsTutorialPlaying());

    const auto other = MakeTutorial({Task(Type::ClickAnywhere)}, true, "Other");
    Begin(other);
    // The new tutorial takes over without the old one being finished, and starts at its own first
    // task.
    EXPECT_EQ(Controller().CurrentTutorial(), other.get());
    EXPECT_EQ(Controller().CurrentTaskIndex(), 0);
    EXPECT_TRUE(Controller().IsTutorialPlaying());
}

// Skipping turns every guided tutorial off on the device, also after a restart of the game.
TEST_F(TutorialTest, SkipLastsAcrossARestart) {
    // Outlives both stores below, so the second one opens what the first one wrote.
    testsupport::TempDir device;
    std::vector<EVENTS> announced;
    {
        // Belongs to the inner block, so the first store is gone before the second is opened on
        // the same directory.
        platform::Settings::Scoped saved(platform::SqliteSettingsStore::Open(device.Path()));
        LoadTutorialScene();
        EventManager& bus = *EventManager::Instance();
        bus.AddListener(EVENTS::ON_SKIP_TUTORIAL, bus,
                        QAction([&announced] { announced.push_back(EVENTS::ON_SKIP_TUTORIAL); }));
        TutorialTask first = Task(Type::ClickAnywhere);
        first.hideSkipButton = false;
        Begin(MakeTutorial({first, Task(Type::ClickAnywhere)}));
        EXPECT_TRUE(ui->skipButton->ActiveSelf());
        Controller().SkipTutorial();
        EXPECT_EQ(announced, std::vector<EVENTS>{EVENTS::ON_SKIP_TUTORIAL});
        EXPECT_TRUE(TutorialController::IsTutorialPaused());
        EXPECT_FALSE(Controller().IsTutorialPlaying()) << "a caller retrying its tutorial must not wait on it";
        EXPECT_FALSE(OverlayShown());
        EXPECT_FALSE(BlockerActive());
        // Writes the skip to disk before the block ends, since the next store has just the files
        // to go by.
        ASSERT_TRUE(platform::Settings::Current().Flush());
    }
    platform::Settings::Scoped restarted(platform::SqliteSettingsStore::Open(device.Path()));
    // A new scene on a reopened store plays the part of a restarted game, with nothing carried
    // over in memory by the scene.
    LoadTutorialScene();
    int changes = 0;
    auto counted = Controller().TaskChanged.Subscribe([&](TutorialController&, const TutorialTask&) { ++changes; });
    Begin(MakeTutorial({Task(Type::ClickAnywhere)}));
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(BlockerActive());
    // Reporting a task as done while no tutorial is showing must not start one or announce a
    // change.
    Controller().TaskAccomplished();
    EXPECT_EQ(changes, 0);
    TapAt(InReceiver);
    EXPECT_EQ(gameTaps, 1);
}

// Whatever takes an unrestricted task off the screen (skip, a tutorial begun over it, completion) also stops
// it waiting for its event: the event arriving later must not put the blocker back over the game.
TEST_F(TutorialTest, LateEventsOfAnUnrestrictedTaskBlockNothing) {
    TutorialTask free = Task(Type::Unrestricted);
    free.eventToListenFor = EVENTS::ON_FOOD_BITE;
    // With no hotspot call, a tap after the event finishes the task without a press.
    free.hotspotCallType = HotspotCallType::None;
    // Covers a corner away from InReceiver, so it never catches the taps made here. Whether it is
    // active shows if the task is still on the screen.
    free.inputBlockersAnchorData = {RectAt({0.0f, 0.0f, 100.0f, 100.0f})};
    // Progress is not saved, so every run begins at task 0 again.
    const auto unrestricted = [&] { return MakeTutorial({Task(Type::ClickAnywhere), free}, false); };
    // A failed ASSERT in here leaves just this lambda and not the test, and it compiles because
    // the lambda returns nothing.
    const auto toTheFreeTask = [&] {
        Begin(unrestricted());
        TapAt(InReceiver);
        ASSERT_EQ(Controller().CurrentTaskIndex(), 1);
        // The full blocker is down while the task waits for its event, since the player is meant
        // to use the game; just the task's own blocker is up.
        ASSERT_FALSE(BlockerActive());
        ASSERT_TRUE(pool->inputBlocker[0]->ActiveSelf());
    };

    SCOPED_TRACE("completed");
    toTheFreeTask();
    Trigger(EVENTS::ON_FOOD_BITE);
    TapAt(InReceiver);
    ASSERT_FALSE(BlockerActive());
    // The same event once more, now that the task is done. If the task were still listening, the
    // blocker would come back and the next tap would not be counted.
    Trigger(EVENTS::ON_FOOD_BITE);
    TapAt(InReceiver);
    EXPECT_FALSE(BlockerActive());
    EXPECT_FALSE(pool->inputBlocker[0]->ActiveSelf());
    EXPECT_EQ(gameTaps, 1);

    SCOPED_TRACE("replaced");
    gameTaps = 0;
    toTheFreeTask();
    // Two tasks, so that the tap below shows as a step from 0 to 1 and does not finish the
    // tutorial.
    const auto other = MakeTutorial({Task(Type::ClickAnywhere), Task(Type::ClickAnywhere)}, false, "Other");
    Begin(other);
    EXPECT_FALSE(pool->inputBlocker[0]->ActiveSelf());
    Trigger(EVENTS::ON_FOOD_BITE);
    TapAt(InReceiver);
    EXPECT_EQ(Controller().CurrentTaskIndex(), 1) << "the new tutorial still takes its taps";
    EXPECT_EQ(gameTaps, 0);

    SCOPED_TRACE("skipped");
    toTheFreeTask();
    // This part comes last, because after a skip no further tutorial would be shown and the helper
    // above could not reach its task again.
    Controller().SkipTutorial();
    EXPECT_FALSE(pool->inputBlocker[0]->ActiveSelf());
    Trigger(EVENTS::ON_FOOD_BITE);
    EXPECT_FALSE(BlockerActive());
    TapAt(InReceiver);
    EXPECT_EQ(gameTaps, 1);
}

TEST_F(TutorialTest, AMenTaskWithoutTextKeepsTheBubbleOfAnEarlierTask) {
    TutorialTask first = Task(Type::ClickAnywhere);
    first.character = TutorialCharacterType::Men;
    first.text = "First words";
    first.audio = {"TutorialPack", "first"};
    // Copied with its character and voice, so the missing text is the one difference that matters.
    TutorialTask second = first;
    second.text = "";
    TutorialTask third = Task(Type::ClickAnywhere);
    Begin(MakeTutorial({first, second, third}));
    TapAt(InReceiver);
    EXPECT_TRUE(cast->men->Visible());
    EXPECT_FALSE(cast->woman->Visible());
    EXPECT_EQ(cast->men->BubbleText(), "First words");
    // The third task names no character, so the man has to go.
    TapAt(InReceiver);
    EXPECT_FALSE(cast->men->Visible());
}

// A voice plays from the asset cache, or is loaded from the packs and cached under its own key; a voice that
// arrives after its task has gone stays silent, and a missing one is logged.
TEST_F(TutorialTest, VoiceLines) {
    const auto spoken = [](const std::string& key) {
        TutorialTask task = Task(TutorialTaskType::ClickAnywhere);
        task.character = TutorialCharacterType::Woman;
        task.audio = {"TutorialPack", key};
        return task;
    };
    // Stops are recorded as well, so they are filtered out to leave the clips that were really
    // started.
    const auto played = [this] {
        std::vector<std::string> clips;
        for (const auto& record : audio->Records()) {
            if (record.action == platform::AudioRecord::Action::Play) clips.push_back(record.sound);
        }
        return clips;
    };
    // The key and the clip's own name differ on purpose: tasks ask by key, while the audio records
    // show the clip's name.
    AssetManager::Instance().CacheObject(std::make_shared<platform::AudioClip>(platform::AudioClip{"VELL_Cached"}),
                                         "cached");
    Begin(MakeTutorial({spoken("cached"), spoken("slow"), spoken("missing"), Task(TutorialTaskType::ClickAnywhere)},
                       false));
    EXPECT_EQ(played(), std::vector<std::string>{"VELL_Cached"});
    // A cached voice must not cause a request to the packs.
    EXPECT_TRUE(packs->loads.empty());

    TapAt(InReceiver);
    ASSERT_EQ(packs->loads.size(), 1u);
    EXPECT_EQ(packs->loads[0].first, (platform::PackReference{"TutorialPack", "slow"}));
    TapAt(InReceiver);  // on to "missing" before "slow" has come
    ASSERT_EQ(packs->loads.size(), 2u);
    // Requests are kept in the order they were made, so entry 0 is "slow". Its task has gone, so
    // the clip goes into the cache for later use but is not played.
    packs->loads[0].second->Complete(std::make_shared<platform::AudioClip>(platform::AudioClip{"VELL_Slow"}));
    EXPECT_EQ(played(), std::vector<std::string>{"VELL_Cached"});
    EXPECT_TRUE(AssetManager::Instance().HasSound("slow"));
    EXPECT_FALSE(AssetManager::Instance().HasSound("missing"));

    testsupport::LogCapture log;
    // A null result with an error text stands for a failed load.
    packs->loads[1].second->Complete(nullptr, "no such sound");
    EXPECT_TRUE(log.Contains("No audio Loaded!"));
    // A voice that could not be loaded does not hold the tutorial up; the tap leads on to task 3.
    TapAt(InReceiver);
    EXPECT_EQ(Controller().CurrentTaskIndex(), 3);
}

}  // namespace
}  // namespace vellora
