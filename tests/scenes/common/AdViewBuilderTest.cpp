/*
 * Drives the advert views of the real main menu through the ad mediation of the run. A test asks
 * OpenMediationSO for an advert, runs a few frames so that the screen can appear, presses a button
 * on the card, and then compares what the callbacks and events reported with the outcomes in the
 * device's record file. Asking and hearing back are separate steps: a show call returns true at
 * once, and its end, or its failure, arrives during later frames. The banner calls differ, as the
 * strip is checked straight after them with no frame between.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameTest.h"
#include "TestEngine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "platform/ads/LocalAdMediation.h"
#include "scenes/common/AdViewBuilder.h"
#include "scenes/mainmenu/MainMenuSceneBuilder.h"
#include "shell/ads/OpenMediationSO.h"

namespace vellora {
namespace {

// Both end in a slash so that a child's name can be appended directly. Shown(Screen) passes the
// path with that slash still on, so the lookup has to accept it.
const std::string Screen = "Adverts/AdScreen/";
const std::string Card = Screen + "Card/";

// The main menu as a normal start reaches it, with the adverts of the run's ad mediation drawn in its own views.
class AdViewBuilderTest : public testsupport::GameTest {
protected:
    AdViewBuilderTest() {
        engine->Scenes().LoadScene(MainMenuSceneBuilder::SceneName);
        Frames(2);  // the mediation answers its start a frame later
    }

    bool Shown(const std::string& path) { return At(path).ActiveInHierarchy(); }
    // Hides the base class's Tap, so the qualified name is needed: a plain Tap with two arguments
    // would not find the base's version and would not compile.
    void Tap(const std::string& path) { GameTest::Tap(path, 2.0 / 60.0); }
    OpenMediationSO& Ads() { return *OpenMediationSO::Instance(); }
    platform::LocalAdMediation& Mediation() { return scope.Services().Device().Ads(); }

    // The outcomes DEVICE/ads.jsonl holds, as "<format>Outcome:<outcome>".
    std::vector<std::string> RecordedOutcomes() {
        // Keeps the order of the file and passes over calls whose name does not end in "Outcome".
        // A line with call "InterstitialOutcome" and outcome "skipped" becomes
        // "InterstitialOutcome:skipped". If the file does not exist the first getline fails and
        // the list is empty.
        std::vector<std::string> outcomes;
        std::ifstream file(scope.Folders().device / platform::LocalAdMediation::RecordFileName);
        for (std::string line; std::getline(file, line);) {
            const auto entry = nlohmann::json::parse(line, nullptr, false);
            const std::string call = entry.value("call", "");
            if (call.ends_with("Outcome")) outcomes.push_back(call + ":" + entry.value("outcome", ""));
        }
        return outcomes;
    }
};

TEST_F(AdViewBuilderTest, ARewardedVideoPaysWhenWatchedToTheEndAndOnlyClosesWhenSkipped) {
    // The advert counts down from 5, so 5.2 seconds is just past its end and 2.0 seconds is well
    // inside it. The heard lists are in order: the reward has to come before the close.
    const struct {
        const char* name;
        double secondsBefore;  // how long the player watches before pressing
        const char* button;
        std::vector<std::string> heard;
        const char* outcome;
    } cases[] = {
        {"watched", 5.2, "Close", {"rewarded", "closed"}, "RewardedVideoOutcome:watched"},
        {"skipped", 2.0, "Skip", {"closed"}, "RewardedVideoOutcome:skipped"},
    };
    // Gathers over both cases, because they run in one fixture and write to one record file. The
    // file is therefore compared once, after the loop, with both outcomes in the order played.
    std::vector<std::string> outcomes;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> heard;
        ASSERT_TRUE(Ads().ShowRewardedVideoAd([&] { heard.push_back("rewarded"); }, [&] { heard.push_back("closed"); }));
        Frames(2);
        ASSERT_TRUE(Shown(Screen));
        EXPECT_EQ(TextAt(Card + "Title"), "Advertisement");
        EXPECT_EQ(TextAt(Card + "Countdown"), "5");
        EXPECT_TRUE(Shown(Card + "Skip"));
        EXPECT_FALSE(Shown(Card + "Close")) << "not before the advert has played";
        EXPECT_FALSE(engine::Input::TakesTap(At("MainMenu/BottomPanel/SettingsButton"))) << "the advert covers the menu";

        Seconds(c.secondsBefore);
        if (std::string(c.button) == "Skip") {
            // Two seconds into a count from 5 leaves about 3.
            EXPECT_EQ(TextAt(Card + "Countdown"), "3");
        } else {
            EXPECT_FALSE(Shown(Card + "Skip"));
            EXPECT_TRUE(Shown(Card + "Close"));
        }
        Tap(Card + c.button);
        Frames(2);
        EXPECT_FALSE(Shown(Screen));
        EXPECT_EQ(heard, c.heard);
        outcomes.push_back(c.outcome);
    }
    EXPECT_EQ(RecordedOutcomes(), outcomes);
}

TEST_F(AdViewBuilderTest, TheUploadInterstitialPlaysInTheViewAndClosesBySkipOrClose) {
    int closed = 0;
    // Declared after the counter that its callback writes to, so it is destroyed first and the
    // counter outlives it.
    engine::Subscription heard = Ads().onInterstitialClosed.Subscribe([&] { ++closed; });
    for (const char* button : {"Skip", "Close"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(Ads().OnUploaded());
        Frames(2);
        ASSERT_TRUE(Shown(Screen));
        // Close is hidden until the 5 seconds have played, while Skip is there from the start, so
        // only the Close round has to wait.
        if (std::string(button) == "Close") Seconds(5.2);
        Tap(Card + button);
        Frames(2);
        EXPECT_FALSE(Shown(Screen));
    }
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(RecordedOutcomes(),
              (std::vector<std::string>{"InterstitialOutcome:skipped", "InterstitialOutcome:watched"}));
}

TEST_F(AdViewBuilderTest, AnAdvertAskedForWhileOneIsOnScreenFails) {
    int failed = 0;
    engine::Subscription heard = Ads().onRewardedVideoFailed.Subscribe([&] { ++failed; });
    ASSERT_TRUE(Ads().ShowRewardedVideoAd());
    Frames(2);
    // The second request is accepted as well; its refusal is heard through onRewardedVideoFailed
    // within the next frames. A caller can't take a true result to mean that the advert will be
    // seen.
    ASSERT_TRUE(Ads().ShowRewardedVideoAd());
    Frames(3);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(Shown(Screen)) << "the first plays on";
}

TEST_F(AdViewBuilderTest, WhenTheSceneGoesTheAdvertOnScreenEndsSkippedAndLaterShowsFail) {
    // One list takes both the callbacks and the failure event, so a comparison shows their order
    // as well as their number.
    std::vector<std::string> heard;
    engine::Subscription failed = Ads().onRewardedVideoFailed.Subscribe([&] { heard.push_back("failed"); });
    ASSERT_TRUE(Ads().ShowRewardedVideoAd([&] { heard.push_back("rewarded"); }, [&] { heard.push_back("closed"); }));
    Frames(2);
    ASSERT_TRUE(Shown(Screen));

    // The new scene has a single bare root and no advert views, so loading it takes away the
    // screen that the advert is playing in.
    engine->Scenes().Register("Elsewhere", [](engine::Scene& scene) { scene.CreateRoot("Nothing"); });
    engine->Scenes().LoadScene("Elsewhere");
    Frames(2);
    // The close is still reported, so a caller waiting for it is not left hanging. There is no
    // reward, and an advert cut off this way does not count as failed.
    EXPECT_EQ(heard, std::vector<std::string>{"closed"});

    // Given no callbacks, so only the failure event can add to the list.
    ASSERT_TRUE(Ads().ShowRewardedVideoAd());
    Frames(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"closed", "failed"})) << "no view is left to play it in";

    Ads().LoadBanner();  // no strip is left to draw it in either, and nothing is called on the old one
    Frames(2);
}

TEST_F(AdViewBuilderTest, TheBannerStripFollowsTheBannerAtTheBottomOrTheTop) {
    const std::string Banner = "Adverts/Banner";
    EXPECT_FALSE(Shown(Banner));
    Ads().LoadBanner(OpenMediationSO::BannerPos::Bottom);
    EXPECT_TRUE(Shown(Banner));
    EXPECT_EQ(TextAt(Banner + "/Label"), "Advertisement");
    // The strip's edge is read from its anchor: 0 is the bottom of the parent and 1 is the top.
    EXPECT_EQ(At(Banner).Rect().anchorMin.y, 0.0f);

    Ads().HideBanner();
    EXPECT_FALSE(Shown(Banner));
    Ads().ShowBanner();
    EXPECT_TRUE(Shown(Banner));

    // A second load replaces the first, here at the top.
    Ads().LoadBanner(OpenMediationSO::BannerPos::Top);
    EXPECT_TRUE(Shown(Banner));
    EXPECT_EQ(At(Banner).Rect().anchorMin.y, 1.0f);

    Ads().DestroyBanner();
    EXPECT_FALSE(Shown(Banner));
}

}  // namespace
}  // namespace vellora
