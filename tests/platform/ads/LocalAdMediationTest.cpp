/*
 * Checks the order and timing of the events that the local ad service raises for rewarded videos,
 * interstitials and banners. The fixture subscribes to the events and appends a name for each one
 * to a shared list, which Heard returns and empties after running some frames. A show takes its
 * result from a scripted outcome or from a presenter that calls back; with neither, it fails.
 */
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "TestEngine.h"
#include "platform/ads/LocalAdMediation.h"

namespace platform {
namespace {

using Format = LocalAdMediation::Format;
using Outcome = LocalAdMediation::Outcome;
using Names = std::vector<std::string>;

class LocalAdMediationTest : public testsupport::EngineTest {
protected:
    LocalAdMediationTest() {
        auto note = [this](const char* name, engine::Event<>& event) {
            subscriptions.push_back(event.Subscribe([this, name] { heard.push_back(name); }));
        };
        // Failure events carry a text, which is dropped here: the tests check that a failure came
        // and when, not its wording.
        auto noteText = [this](const char* name, engine::Event<const std::string&>& event) {
            subscriptions.push_back(event.Subscribe([this, name](const std::string&) { heard.push_back(name); }));
        };
        note("init", ads.InitSucceeded);
        note("showed", ads.RewardedVideoShowed);
        note("started", ads.RewardedVideoStarted);
        note("ended", ads.RewardedVideoEnded);
        note("rewarded", ads.RewardedVideoRewarded);
        note("closed", ads.RewardedVideoClosed);
        noteText("failed", ads.RewardedVideoShowFailed);
        note("interstitial showed", ads.InterstitialShowed);
        note("interstitial closed", ads.InterstitialClosed);
        noteText("interstitial failed", ads.InterstitialShowFailed);
        note("banner loaded", ads.BannerLoaded);
        noteText("banner failed", ads.BannerLoadFailed);
    }

    // Runs three frames so that answers due on later frames arrive, then empties the list, so each
    // call returns only what came since the last one.
    Names Heard() {
        Frames(3);
        return std::exchange(heard, {});
    }

    // Declared before ads, which takes its path on construction and is destroyed first.
    testsupport::TempDir dir;
    LocalAdMediation ads{dir.Path()};
    Names heard;
    // Declared last and so destroyed first: the handlers are released while the list they write to
    // and the events they listen to still exist.
    std::vector<engine::Subscription> subscriptions;
};

TEST_F(LocalAdMediationTest, InitialisingAnswersAFrameLaterAndTheKeyIsNeverRecorded) {
    ads.Init("Rt4QwZe8Nb2XcMs7Gh5JkPa3Yu6Fd9Lo");
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(Heard(), Names{"init"});
    std::ifstream file(dir.Path() / LocalAdMediation::RecordFileName);
    std::stringstream text;
    text << file.rdbuf();
    // Proves that the record was written; without this, an empty or absent file would pass the
    // check that follows.
    EXPECT_NE(text.str().find("\"InitSucceeded\""), std::string::npos);
    // Looks for the start of the key only, so a shortened copy in the record would be found too.
    EXPECT_EQ(text.str().find("Rt4QwZe8"), std::string::npos);
}

TEST_F(LocalAdMediationTest, ARewardedVideoPaysOnlyWhenWatchedAndAlwaysBeforeItCloses) {
    const struct {
        Outcome outcome;
        Names heard;
    } cases[] = {
        {Outcome::Watched, {"showed", "started", "ended", "rewarded", "closed"}},
        {Outcome::Skipped, {"showed", "started", "closed"}},
        {Outcome::Failed, {"failed"}},
    };
    // Each show uses up one scripted outcome. A skipped video closes without ended or rewarded,
    // and a failed one raises nothing but the failure.
    for (const auto& c : cases) {
        ads.ScriptOutcome(c.outcome);
        ads.ShowRewardedVideo("Popup Panel");
        EXPECT_TRUE(heard.empty());
        EXPECT_EQ(Heard(), c.heard);
    }
    ads.ScriptOutcome(Outcome::Watched);
    ads.ShowInterstitial("Home");
    EXPECT_EQ(Heard(), (Names{"interstitial showed", "interstitial closed"}));
}

TEST_F(LocalAdMediationTest, AShowFailsWhenNothingIsReadyOrNoViewCanShowIt) {
    ads.SetReady(Format::RewardedVideo, false);
    EXPECT_FALSE(ads.IsRewardedVideoReady());
    ads.ScriptOutcome(Outcome::Watched);
    ads.ShowRewardedVideo("Popup Panel");
    EXPECT_EQ(Heard(), Names{"failed"});
    // The script waits for a show that is ready; without one, and without a view, the show fails.
    ads.ShowInterstitial("Home");
    // The outcome scripted before the failed video was not spent by it, so this interstitial gets
    // it.
    EXPECT_EQ(Heard(), (Names{"interstitial showed", "interstitial closed"}));
    // The one scripted outcome is gone and no presenter is set, so this show has nothing to decide
    // it.
    ads.ShowInterstitial("Home");
    EXPECT_EQ(Heard(), Names{"interstitial failed"});
}

TEST_F(LocalAdMediationTest, ThePresentersFirstOutcomeCounts) {
    LocalAdMediation::Finish finish;
    std::optional<Format> shown;
    // The callback is moved out and called later by the test, as a view does when the player
    // closes the video.
    ads.SetPresenter([&](Format format, const std::string&, LocalAdMediation::Finish done) {
        shown = format;
        finish = std::move(done);
    });
    ads.ShowRewardedVideo("Popup Panel");
    // Plain frames instead of Heard, which would empty the list; the final check wants the
    // sequence from showed onwards.
    Frames(2);
    ASSERT_TRUE(finish);
    EXPECT_EQ(shown, Format::RewardedVideo);
    finish(Outcome::Skipped);
    // If this second outcome counted, ended and rewarded would appear in the list below.
    finish(Outcome::Watched);
    EXPECT_EQ(Heard(), (Names{"showed", "started", "closed"}));
}

TEST_F(LocalAdMediationTest, BannersAreKeptByPlacementForTheirView) {
    std::vector<std::optional<LocalAdMediation::Banner>> seen;
    ads.SetBannerView([&](const std::string&, const std::optional<LocalAdMediation::Banner>& banner) {
        seen.push_back(banner);
    });
    ads.LoadBanner("9044", BannerPosition::Top);
    EXPECT_EQ(Heard(), Names{"banner loaded"});
    ads.HideBanner("9044");
    ASSERT_TRUE(ads.BannerOf("9044"));
    // Hiding keeps the banner and its position; only destroying removes it.
    EXPECT_FALSE(ads.BannerOf("9044")->shown);
    EXPECT_EQ(ads.BannerOf("9044")->position, BannerPosition::Top);
    ads.DestroyBanner("9044");
    EXPECT_FALSE(ads.BannerOf("9044"));
    // One call each for the load, the hide and the destroy, the last with no banner so that the
    // view can take it down.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_FALSE(seen.back());

    // Makes just the next LoadBanner call fail.
    ads.Control().FailNext("LoadBanner", 1, "no fill");
    ads.LoadBanner("9044", BannerPosition::Bottom);
    EXPECT_EQ(Heard(), Names{"banner failed"});
}

}  // namespace
}  // namespace platform
