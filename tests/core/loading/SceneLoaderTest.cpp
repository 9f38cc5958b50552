/*
 * Tests a change of scenes through the loading screen. LoadHelper::LoadNextLevel takes a request,
 * and the ts_SceneLoader of the active scene looks up the scene's entry in the manager, fades in,
 * runs a real or a fake load and goes on by the entry's skip rule. The static
 * LoadHelper::IsLoading lets in one request at a time, so it must be cleared after success and
 * failure alike, and the fixture resets it around each test. Durations are measured in game time,
 * which moves on as frames are run. Progress text, tips and the spinner are covered too.
 */
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "core/loading/LoadHelper.h"
#include "core/loading/ts_SceneLoader.h"
#include "core/loading/ts_SceneLoaderManager.h"
#include "core/services/Global.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "shell/ShellServicesFixture.h"

namespace vellora {
namespace {

ts_SceneLoaderInfo Entry(const std::string& scene, SceneSkipType skip, LoadingType loading = LoadingType::Async,
                         float fakeTime = 0.0f) {
    ts_SceneLoaderInfo info;
    info.SceneName = scene;
    info.DisplayName = "To " + scene;
    info.Description = "About " + scene;
    info.SkipType = skip;
    info.LoadingType = loading;
    info.FakeLoadingTime = fakeTime;
    return info;
}

// A loading screen with the pieces the tests look at: the screen, its continue button, flash and any-key hint,
// the percentage and the tip, and the cover of the change of scenes.
ts_SceneLoader& MakeLoader(engine::Scene& scene, std::shared_ptr<const ts_SceneLoaderManager> manager) {
    engine::Node& node = scene.CreateRoot("Loader");
    auto& loader = node.AddComponent<ts_SceneLoader>();
    loader.Manager = std::move(manager);
    engine::Node& root = node.AddChild("Root");
    root.AddComponent<engine::CanvasGroup>();
    loader.RootUI = &root;
    loader.ContinueUI = &root.AddChild("Continue");
    loader.FlashImage = &root.AddChild("Flash");
    loader.SkipKeyText = &root.AddChild("SkipKey");
    loader.ProgressText = &root.AddChild("Progress").AddComponent<engine::Text>();
    loader.TipText = &root.AddChild("Tip").AddComponent<engine::Text>();
    // The cover hangs beside Root, not under it, so hiding Root does not hide the cover.
    loader.FadeImageCanvas = &node.AddChild("Cover").AddComponent<engine::CanvasGroup>();
    return loader;
}

class SceneLoaderTest : public testing::ShellServicesTest {
protected:
    SceneLoaderTest() {
        // IsLoading is static: left set by an earlier test, it would get the first request here
        // turned away.
        LoadHelper::IsLoading = false;
        manager->SceneList = {Entry("Next", SceneSkipType::Instant), Entry("Other", SceneSkipType::Instant)};
        manager->TipsList = {"First tip", "Second tip", "Third tip"};
        // The scene loaded, with a loading screen of its own, which reveals it.
        engine->Scenes().Register("Next", [this](engine::Scene& next) { nextLoader = &MakeLoader(next, manager); });
        engine->Scenes().Register("Other", [](engine::Scene&) {});
    }
    ~SceneLoaderTest() override {
        // Both flags outlive the fixture. With isRemoteAssetsLoaded left true, a later test would
        // not see the Game scene wait.
        LoadHelper::IsLoading = false;
        Global::isRemoteAssetsLoaded = false;
    }

    // Builds the loader on first use, so a test can change the manager's lists beforehand, and
    // runs a frame to let it start. After a change of scenes a test clears the pointer to get a
    // new one.
    ts_SceneLoader& Loader() {
        if (!loader) {
            loader = &MakeLoader(TestScene(), manager);
            Frames(1);
        }
        return *loader;
    }
    void Request(const std::string& scene, float delay = 0.0f) {
        // With no delay the request is taken or refused before this returns, which is why tests
        // can read IsLoading right after it.
        Loader().StartRoutine(LoadHelper::LoadNextLevel(delay, scene));
    }
    std::string Active() const { return engine->Scenes().ActiveScene()->Name(); }
    // Frames until `done` holds, at most `seconds` of game time; the time that took.
    std::optional<double> Until(const std::function<bool()>& done, double seconds = 10.0) {
        // The condition is tested before each frame, so one that already holds gives 0. It is
        // tested once more when the time is up, since the last frame may have met it.
        const double start = engine::Time::GameTime();
        while (engine::Time::GameTime() - start < seconds) {
            if (done()) return engine::Time::GameTime() - start;
            Frames(1);
        }
        return done() ? std::optional<double>(engine::Time::GameTime() - start) : std::nullopt;
    }

    std::shared_ptr<ts_SceneLoaderManager> manager = std::make_shared<ts_SceneLoaderManager>();
    ts_SceneLoader* loader = nullptr;
    // Set each time the Next scene is built; null until then.
    ts_SceneLoader* nextLoader = nullptr;
};

TEST_F(SceneLoaderTest, TwoRequestsInOneFrameStartOneLoadAndTheNewScenesScreenRevealsIt) {
    Request("Next");
    // This request finds IsLoading set by the first one and is dropped.
    Request("Other");
    EXPECT_TRUE(LoadHelper::IsLoading);
    ASSERT_TRUE(Until([&] { return Active() == "Next"; }));
    EXPECT_FALSE(LoadHelper::IsLoading);
    // Gives the new screen time to lift its cover, and would also bring to light a late load of
    // Other.
    Seconds(1.0);
    EXPECT_EQ(Active(), "Next");
    ASSERT_TRUE(nextLoader);
    EXPECT_FLOAT_EQ(nextLoader->FadeImageCanvas->Alpha(), 0.0f) << "the cover is lifted";

    const auto events = TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].event, ANALYTICS_EVENTS::LOADING_TIME);
    ASSERT_TRUE(events[0].parameters);
    const auto& parameters = *events[0].parameters;
    ASSERT_EQ(parameters.size(), 3u);
    EXPECT_EQ(parameters[0], (std::pair<std::string, platform::AnalyticsValue>{"initial_screen", std::string("Test")}));
    EXPECT_EQ(parameters[1], (std::pair<std::string, platform::AnalyticsValue>{"final_screen", std::string("Next")}));
    EXPECT_EQ(parameters[2].first, "loading_time");
    // Half a second of fading in, the load, and the second held after 70 %.
    const double seconds = std::get<double>(parameters[2].second);
    // 0.5 + 1.0 makes 1.5 seconds before the load itself is counted; the bounds leave room for
    // that and for whole frames.
    EXPECT_GT(seconds, 1.4);
    EXPECT_LT(seconds, 1.8);
}

TEST_F(SceneLoaderTest, ALoadPastSeventyPercentAtOnceStillHoldsOneSecond) {
    // The Button rule stops the loader once it has finished. An instant one would go on to Next
    // and be destroyed before it could be examined.
    manager->SceneList = {Entry("Next", SceneSkipType::Button)};
    int transitions = 0;
    auto subscription = Loader().ShowTransitionScreen.Subscribe([&] { ++transitions; });
    Request("Next");
    ASSERT_TRUE(Until([&] { return transitions > 0; }));
    // Measured from the transition event, so fading in does not count towards the second.
    const auto held = Until([&] { return loader->IsFinished(); });
    ASSERT_TRUE(held);
    EXPECT_GE(*held, 1.0 - 1e-6);
    // Time moves in whole frames, so the hold may run over by up to three of them, 3 / 60 = 0.05
    // seconds.
    EXPECT_LT(*held, 1.0 + 3.0 / 60.0);
    EXPECT_EQ(transitions, 1);
    EXPECT_FALSE(LoadHelper::IsLoading);
    EXPECT_FALSE(loader->LevelLoadingStarted());
}

TEST_F(SceneLoaderTest, AFirstLoginStaysAtFullProgressUntilTheGenderIsKnown) {
    manager->SceneList = {Entry("Next", SceneSkipType::Button)};
    bool waits = true;
    // The lambda reads the variable by reference, so changing it below lifts the wait at the next
    // frame.
    Loader().FirstLoginWaits = [&] { return waits; };
    Request("Next");
    // Four seconds are well past the 1.5 that fading in and the hold take, so only the login can
    // be holding the loader back.
    Seconds(4.0);
    EXPECT_FALSE(loader->IsFinished());
    EXPECT_NEAR(loader->Progress(), 1.0f, 1e-3f);
    EXPECT_TRUE(LoadHelper::IsLoading);
    waits = false;
    Frames(1);
    EXPECT_TRUE(loader->IsFinished());
}

TEST_F(SceneLoaderTest, EachSkipRuleGoesOnToTheNewSceneItsOwnWay) {
    // The entry's rule comes first, then the loader's, then AnyKey. The AnyKey and Instant rows
    // give the loader Button, to show that it does not override an entry with a rule of its own.
    const struct {
        const char* what;
        SceneSkipType entry;
        SceneSkipType loader;
        bool waitsForInput;
        bool hint;
        bool button;
    } cases[] = {
        {"Button shows the continue button", SceneSkipType::Button, SceneSkipType::Button, true, false, true},
        {"AnyKey waits for a key or tap", SceneSkipType::AnyKey, SceneSkipType::Button, true, true, false},
        {"an entry without a rule takes the loader's", SceneSkipType::None, SceneSkipType::Instant, false, false, false},
        {"neither says: AnyKey", SceneSkipType::None, SceneSkipType::None, true, true, false},
        {"Instant goes on at once", SceneSkipType::Instant, SceneSkipType::Button, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before ended in Next and lost its loader with the old scene. This goes back to
        // the test scene, and clearing the pointer makes Loader build a new one.
        TestScene();
        loader = nullptr;
        manager->SceneList = {Entry("Next", c.entry)};
        Loader().SkipType = c.loader;
        Request("Next");
        ASSERT_TRUE(Until([&] { return loader->IsFinished(); }));
        // Looked at before another frame runs, because under Instant the change of scenes soon
        // destroys this loader.
        const ts_SceneLoader& finished = *loader;
        EXPECT_TRUE(finished.FlashImage->ActiveSelf());
        EXPECT_EQ(finished.SkipKeyText->ActiveSelf(), c.hint);
        EXPECT_EQ(finished.ContinueUI->ActiveSelf(), c.button);
        if (c.waitsForInput) {
            // Three seconds without input show that the loader really waits and is not just slow.
            Seconds(3.0);
            EXPECT_EQ(Active(), "Test");
            if (c.button) {
                loader->LoadNextScene();
            } else {
                engine::Input::KeyDown();
            }
        }
        EXPECT_TRUE(Until([&] { return Active() == "Next"; }, 2.0));
    }
}

TEST_F(SceneLoaderTest, InstantCompleteShowsTheSceneAsSoonAsTheEngineHasLoadedIt) {
    manager->SceneList = {Entry("Next", SceneSkipType::InstantComplete)};
    Request("Next");
    const auto shown = Until([&] { return Active() == "Next"; });
    ASSERT_TRUE(shown);
    // The fade takes 0.5 seconds, which leaves 0.25 for the load. With the one-second hold it
    // would be at least 1.5.
    EXPECT_LT(*shown, 0.75) << "no hold: half a second of fading in and the load";
}

TEST_F(SceneLoaderTest, AFakeLoadTakesItsTimeWhateverTheEngineDoesAndNoTimeEndsAtOnce) {
    manager->SceneList = {Entry("Next", SceneSkipType::Button, LoadingType::Fake, 2.0f),
                          Entry("Other", SceneSkipType::Button, LoadingType::Fake, 0.0f)};
    Request("Next");
    // The fake time runs from the start of the operation, so the fade is waited out before
    // measuring.
    ASSERT_TRUE(Until([&] { return loader->IsOperationStarted(); }));
    const auto fake = Until([&] { return loader->IsFinished(); });
    ASSERT_TRUE(fake);
    EXPECT_NEAR(*fake, 2.0, 2.0 / 60.0);
    loader->LoadNextScene();
    ASSERT_TRUE(Until([&] { return Active() == "Next"; }));

    // Going on to Next destroyed the loader, so a new one is needed for the second entry.
    loader = nullptr;
    TestScene();
    Request("Other");
    ASSERT_TRUE(Until([&] { return loader->IsOperationStarted(); }));
    // With a fake time of 0, a single frame is enough to finish.
    Frames(1);
    EXPECT_TRUE(loader->IsFinished());
}

TEST_F(SceneLoaderTest, ARequestThatFindsNoEntryOrNoLoaderEndsSoTheNextOneIsTaken) {
    testsupport::LogCapture log;
    Request("Nowhere");
    // An unknown name is refused at once: the flags are already cleared and the screen hidden
    // without a frame in between.
    EXPECT_TRUE(log.Contains("Not found any scene with this name: Nowhere"));
    EXPECT_FALSE(LoadHelper::IsLoading);
    EXPECT_FALSE(loader->LevelLoadingStarted());
    EXPECT_FALSE(loader->RootUI->ActiveSelf());

    // An entry whose scene the game does not have.
    manager->SceneList.push_back(Entry("Missing", SceneSkipType::Instant));
    Request("Missing");
    // This entry is found, so the screen fades in for half a second before the load can fail. The
    // checks have to wait for that.
    Seconds(1.0);
    EXPECT_FALSE(LoadHelper::IsLoading);
    EXPECT_FALSE(loader->RootUI->ActiveSelf());

    // Neither failure may leave anything behind that blocks a good request.
    Request("Next");
    EXPECT_TRUE(Until([&] { return Active() == "Next"; }));

    // The Next scene brought its own loader. Destroying its node leaves the active scene without
    // one, so the routine needs another component to run on; the CanvasGroup serves only as that
    // host.
    engine->Destroy(nextLoader->GetNode());
    auto& host = engine->Scenes().ActiveScene()->CreateRoot("Host").AddComponent<engine::CanvasGroup>();
    Frames(1);
    host.StartRoutine(LoadHelper::LoadNextLevel(0.0f, "Other"));
    EXPECT_TRUE(log.Contains("Don't have any scene loader in this scene."));
    EXPECT_FALSE(LoadHelper::IsLoading);
}

TEST_F(SceneLoaderTest, TheGameSceneWaitsBehindTheScreenForTheRemoteContent) {
    // The wait hangs on the scene's name: the tests that load Next and Other do not set
    // isRemoteAssetsLoaded and are not held up.
    manager->SceneList = {Entry("Game", SceneSkipType::Instant)};
    engine->Scenes().Register("Game", [](engine::Scene&) {});
    Request("Game");
    // Two seconds are longer than the fade, so an operation that has not started by now is being
    // held back by the content.
    Seconds(2.0);
    EXPECT_TRUE(loader->RootUI->ActiveSelf()) << "shown while it waits";
    EXPECT_FALSE(loader->IsOperationStarted());
    Global::isRemoteAssetsLoaded = true;
    EXPECT_TRUE(Until([&] { return Active() == "Game"; }));
}

TEST_F(SceneLoaderTest, ThePercentageIsAWholeNumberInTheFormatAndTheBarNeverRunsPastTheLoad) {
    manager->SceneList = {Entry("Next", SceneSkipType::Button)};
    Loader().LoadingTextFormat = "{0} %";
    Request("Next");
    EXPECT_EQ(loader->ProgressText->GetText(), "0 %");
    ASSERT_TRUE(Until([&] { return loader->IsOperationStarted(); }));
    // A long frame would carry an unclamped bar past the load.
    Frames(1, 1.0f);
    EXPECT_LE(loader->Progress(), 1.0f);
    // Accepts 0 to 100 without decimals or a leading zero: "7 %" and "100 %" match, "07 %" and
    // "45.5 %" do not.
    const std::regex whole("(100|[1-9]?[0-9]) %");
    std::vector<std::string> shown;
    // The condition doubles as a recorder: Until calls it before each frame, so the text of every
    // frame on the way is collected.
    Until([&] {
        shown.push_back(loader->ProgressText->GetText());
        return loader->IsFinished();
    });
    // Lets the bar reach its end before the last text is taken.
    Seconds(1.0);
    shown.push_back(loader->ProgressText->GetText());
    for (const auto& text : shown) EXPECT_TRUE(std::regex_match(text, whole)) << text;
    EXPECT_EQ(shown.back(), "100 %");
}

TEST_F(SceneLoaderTest, TipsFollowTheListOrDifferEachTimeAndASingleRandomTipStays) {
    // The Button rule keeps the screen up after the load, so the tips go on changing for as long
    // as the test needs.
    manager->SceneList = {Entry("Next", SceneSkipType::Button)};
    Request("Next");
    std::vector<int> tips{loader->CurrentTip()};
    for (int pass = 0; pass < 4; ++pass) {
        // Each pass takes in one change of tip, and with three tips the number wraps from 2 back
        // to 0.
        Seconds(6.5);
        tips.push_back(loader->CurrentTip());
    }
    EXPECT_EQ(tips, (std::vector<int>{0, 1, 2, 0, 1}));

    // A fixed seed gives the same run of tips each time the test is run.
    scope.Use<engine::Random>(std::make_shared<engine::SeededRandom>(7));
    // The list in the loop header copies the manager's three tips before the body first replaces
    // them, so the second round still gets all three.
    for (const auto& tipsList : {std::vector<std::string>{"Only tip"}, manager->TipsList}) {
        SCOPED_TRACE(tipsList.size());
        // Leaves the scene whose loader still waits for its button, so the new round starts
        // without it.
        engine->Scenes().LoadScene("Other");
        manager->TipsList = tipsList;
        loader = &MakeLoader(TestScene(), manager);
        // The loader is built by hand here because RandomTips has to be set before its first
        // frame, which Loader would already have run.
        loader->RandomTips = true;
        Frames(1);
        Request("Next");
        int previous = loader->CurrentTip();
        for (int pass = 0; pass < 5; ++pass) {
            Seconds(6.5);
            // A single tip has no other to change to, so the choice must settle for the same one
            // instead of looking for a different one.
            if (tipsList.size() == 1) {
                EXPECT_EQ(loader->CurrentTip(), 0);
                EXPECT_EQ(loader->TipText->GetText(), "Only tip");
            } else {
                // Only neighbouring tips must differ; an earlier one may come back later.
                EXPECT_NE(loader->CurrentTip(), previous);
            }
            previous = loader->CurrentTip();
        }
    }
}

// The spinner turns while the loading screen shows; once the screen is hidden it stands still, so an idle menu
// is not redrawn every frame.
TEST_F(SceneLoaderTest, AHiddenSpinnerStandsStillAndLeavesTheFrameUnchanged) {
    ts_SceneLoader& shown = Loader();
    engine::Node& spinner = shown.RootUI->AddChild("Spinner");
    shown.LoadingCircle = &spinner;
    // Shown by hand with no load under way: the spinner turns because the screen is visible, not
    // because something is loading.
    shown.RootUI->SetActive(true);
    Frames(1);
    EXPECT_NE(static_cast<const engine::Node&>(spinner).Rect().rotation, 0.0f);

    shown.RootUI->SetActive(false);
    // One frame passes before the angle is noted, and three more must then leave it exactly the
    // same.
    Frames(1);
    const float still = static_cast<const engine::Node&>(spinner).Rect().rotation;
    Frames(3);
    EXPECT_EQ(static_cast<const engine::Node&>(spinner).Rect().rotation, still);
}

}  // namespace
}  // namespace vellora
