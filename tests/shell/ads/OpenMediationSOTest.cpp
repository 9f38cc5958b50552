/*
 * Tests the ad asset against a local ad mediation service, a local tuning service and scripted
 * random numbers, so that shows, banners and answers can be forced and then read back. Upload
 * pacing is driven in two ways: by handing the asset an answer directly, or through the whole path
 * from the cloud record to the tuning service and back. Calls into the services are compared in
 * the order they were recorded. Results of shows arrive some frames later, so tests that wait for
 * them run frames between a show and its checks.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TempDir.h"
#include "TestEngine.h"
#include "core/save/PlayerCloudDataManager.h"
#include "platform/ads/LocalAdMediation.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/Settings.h"
#include "platform/tuning/LocalPlayerTuning.h"
#include "posting/rating/ScriptedInts.h"
#include "shell/ads/OpenMediationSO.h"
#include "shell/tuning/DisplayInterstitialGameTune.h"
#include "shell/tuning/GameTuneManager.h"

namespace vellora {
namespace {

using Outcome = platform::LocalAdMediation::Outcome;
using Uploads = std::vector<bool>;

class OpenMediationSOTest : public testsupport::EngineTest {
protected:
    // Uploads may show ads unless a test switches this off again.
    OpenMediationSOTest() { asset.enableAdsAfterUpload = true; }

    // The pacing answer `answer` has arrived.
    void Paced(const std::string& answer) {
        // Set by hand because no tuning service is asked on this path. With the flag set,
        // OnUploaded picks one upload per window; without it, each upload tries to show.
        asset._usingGameTuneInterstitial = true;
        asset.SetInterstitialShowingTimes(answer);
    }

    // Gives one entry per upload, in order: true where OnUploaded reported a shown interstitial.
    Uploads Upload(int times) {
        Uploads shown;
        for (int i = 0; i < times; ++i) shown.push_back(asset.OnUploaded());
        return shown;
    }

    // Keeps only the call names, in recorded order, so that a test can compare a whole sequence
    // and notice an extra call.
    std::vector<std::string> Calls() const {
        std::vector<std::string> calls;
        for (const auto& record : ads->Records()) calls.push_back(record.call);
        return calls;
    }

    std::shared_ptr<platform::SettingsStore> store =
        scope.Use<platform::Settings>(std::make_shared<platform::MemorySettingsStore>());
    // Takes the place of the engine's random source, so a test decides which upload of a window is
    // picked.
    std::shared_ptr<testsupport::ScriptedInts> random =
        scope.Use<engine::Random>(std::make_shared<testsupport::ScriptedInts>());
    testsupport::TempDir dir;
    std::shared_ptr<platform::LocalAdMediation> ads =
        scope.Use<platform::AdMediation>(std::make_shared<platform::LocalAdMediation>(dir.Path()));
    std::shared_ptr<platform::LocalPlayerTuning> tuning = scope.Use<platform::PlayerTuning>(
        std::make_shared<platform::LocalPlayerTuning>(std::filesystem::path(), std::filesystem::path(), dir.Path()));
    OpenMediationSO asset;
};

// The expected windows grow by one upload per 25 points and never fall below one: 75 gives 3,
// while 0 and -50 both give 1. Text that is not wholly a number, such as 50x, falls back to 2.
TEST_F(OpenMediationSOTest, TheTuningAnswerSetsTheWindowOfUploads) {
    testsupport::LogCapture log;
    const struct {
        const char* answer;
        int window;
    } cases[] = {{"0", 1}, {"25", 1}, {"50", 2}, {"75", 3}, {"100", 4}, {"-50", 1}, {"abc", 2}, {"50x", 2}, {"", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        asset.SetInterstitialShowingTimes(c.answer);
        EXPECT_EQ(asset._showInterstitialAfter, c.window);
    }
    // The capture spans all cases, so this asks for the message at least once, not once per bad
    // answer.
    EXPECT_TRUE(log.Contains("Failed parsing to int, setting _showInterstitialAfter to default: 2"));
}

TEST_F(OpenMediationSOTest, EachWindowShowsOneInterstitialAtARandomUpload) {
    Paced("50");
    // A pick is an index into a window of two uploads. Pick 1 shows at the second upload, pick 0
    // at the first and pick 1 at the second again, which gives false true, true false, false true.
    random->ints = {1, 0, 1};
    EXPECT_EQ(Upload(6), (Uploads{false, true, true, false, false, true}));
    Paced("25");
    EXPECT_EQ(Upload(3), (Uploads{true, true, true}));
}

TEST_F(OpenMediationSOTest, WithoutTuningEveryUploadTriesAndNothingReadyShowsNothing) {
    EXPECT_EQ(Upload(2), (Uploads{true, true}));
    ads->SetReady(platform::LocalAdMediation::Format::Interstitial, false);
    EXPECT_EQ(Upload(2), (Uploads{false, false}));
    // Four uploads cover two windows of two, so the picked upload of each window is among them and
    // still reports false when no ad is ready.
    Paced("50");
    EXPECT_EQ(Upload(4), (Uploads{false, false, false, false}));
}

TEST_F(OpenMediationSOTest, AdsSwitchedOffAfterUploadsNeverShowAnything) {
    asset.enableAdsAfterUpload = false;
    for (const char* answer : {"0", "50"}) {
        Paced(answer);
        EXPECT_EQ(Upload(4), (Uploads{false, false, false, false}));
    }
    // Returning false is not enough here: the empty record shows that the service was not asked at
    // all.
    EXPECT_TRUE(Calls().empty());
}

TEST_F(OpenMediationSOTest, ABannerIsDestroyedBeforeTheNextAndShownOnlyOnceLoaded) {
    asset.bannerPlacementId = "9044";
    asset.ShowBanner();
    asset.HideBanner();
    EXPECT_TRUE(Calls().empty());
    asset.LoadBanner();
    EXPECT_TRUE(asset.IsBannerLoaded);
    asset.LoadBanner(platform::BannerPosition::Top);
    asset.HideBanner();
    // The second load puts a DestroyBanner ahead of its own LoadBanner, so one placement never
    // holds two banners. The show and hide before the first load left no record.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"LoadBanner", "DestroyBanner", "LoadBanner", "HideBanner"}));
    EXPECT_EQ(ads->BannerOf("9044")->position, platform::BannerPosition::Top);
    asset.DestroyBanner();
    EXPECT_FALSE(asset.IsBannerLoaded);
    EXPECT_FALSE(ads->BannerOf("9044"));
}

TEST_F(OpenMediationSOTest, AShowsOwnCallbacksRunOnceRewardedFirstAndAreDroppedAfterwards) {
    asset.Loaded();
    std::vector<std::string> ran;
    const auto show = [&](const std::string& name) {
        return asset.ShowRewardedVideoAd([&ran, name] { ran.push_back(name + " rewarded"); },
                                         [&ran, name] { ran.push_back(name + " closed"); });
    };
    ads->ScriptOutcome(Outcome::Watched);
    ASSERT_TRUE(show("watched"));
    // Scripted while the first show is still running, yet that show ends as watched: the outcome
    // belongs to the show that began after it was set.
    ads->ScriptOutcome(Outcome::Skipped);
    Frames(3);
    ASSERT_TRUE(show("skipped"));
    Frames(3);
    ads->ScriptOutcome(Outcome::Failed);
    // A failed show runs neither callback, which is why its name is absent from the expected list.
    ASSERT_TRUE(show("failed"));
    Frames(3);
    // A show through the plain call runs no callbacks of earlier shows.
    ads->ScriptOutcome(Outcome::Watched);
    ASSERT_TRUE(asset.ShowRewardedVideoAd());
    Frames(3);
    EXPECT_EQ(ran, (std::vector<std::string>{"watched rewarded", "watched closed", "skipped closed"}));

    ads->SetReady(platform::LocalAdMediation::Format::RewardedVideo, false);
    // A refused show returns false and drops its callbacks, so the count stays at three even after
    // more frames.
    EXPECT_FALSE(show("not ready"));
    Frames(3);
    EXPECT_EQ(ran.size(), 3u);
}

TEST_F(OpenMediationSOTest, TheServicesNotificationsReachTheSubscribedCallbacks) {
    int rewarded = 0;
    int failed = 0;
    engine::Subscription a = asset.onRewardedVideoRewarded.Subscribe([&] { ++rewarded; });
    engine::Subscription b = asset.onRewardedVideoFailed.Subscribe([&] { ++failed; });
    asset.Loaded();
    // Readiness comes with a notification some frames after Loaded, not from the call itself.
    EXPECT_FALSE(asset.IsAdsReady);
    Frames(2);
    EXPECT_TRUE(asset.IsAdsReady);
    testsupport::LogCapture log;
    ads->ScriptOutcome(Outcome::Failed);
    asset.ShowRewardedVideoAd();
    Frames(3);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(log.Contains("RewardedVideoAdShowFailedEvent, Error: "));
    ads->ScriptOutcome(Outcome::Watched);
    asset.ShowRewardedVideoAd();
    Frames(3);
    EXPECT_EQ(rewarded, 1);
}

TEST_F(OpenMediationSOTest, WithTuningTheAnswerArrivesOnceTheServiceStartsAndEachShowIsRewarded) {
    tuning->SetAnswer(DisplayInterstitialGameTune::QuestionId, "75");
    asset.useGameTuneInterstitial = true;
    asset.Loaded();
    Frames(3);
    // Asked at load and again once the ads are ready, but the tuning service starts with the cloud record.
    EXPECT_EQ(asset._showInterstitialAfter, 1);
    EXPECT_FALSE(GameTuneManager::Instance().Started());
    // Only now does the tuning service start and answer; 75 turns the window from 1 into 3.
    PlayerCloudDataManager::OnCloudDataLoaded.Invoke();
    Frames(3);
    EXPECT_EQ(asset._showInterstitialAfter, 3);

    std::vector<std::string> calls;
    for (const auto& record : tuning->Records()) calls.push_back(record.call);
    EXPECT_EQ(calls, (std::vector<std::string>{"Initialize", "AskQuestions", "AnswerUsed"}));

    ASSERT_TRUE(asset.ShowInterstitial());
    Frames(3);
    const auto records = tuning->Records();
    // One show adds three records to the earlier three: the reward event at index 3, then a fresh
    // question from index 4 on.
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(records[3].call, "RewardEvent");
    EXPECT_EQ(records[3].arguments["name"], "interstitial_ad_watched");
    EXPECT_EQ(records[3].arguments["attributes"]["value"], 1);
    EXPECT_EQ(records[4].call, "AskQuestions");
}

}  // namespace
}  // namespace vellora
