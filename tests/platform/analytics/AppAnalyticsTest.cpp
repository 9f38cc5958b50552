/*
 * Checks how the local app analytics service writes event parameters and when its dependency check
 * answers. The answer can be scripted to come on the next frame, on a worker thread, or when the
 * test releases it. Each case waits in the way its delivery needs before the result is compared.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

#include "TempDir.h"
#include "TestEngine.h"
#include "platform/analytics/LocalAppAnalytics.h"

namespace platform {
namespace {

class AppAnalyticsTest : public testsupport::EngineTest {
protected:
    testsupport::TempDir dir;
    LocalAppAnalytics analytics{dir / "device"};
};

TEST_F(AppAnalyticsTest, ParametersAreWrittenWithTheirKinds) {
    analytics.LogEvent("loading_time", {{"loading_time", 1.5}, {"initial_screen", std::string("Splash")},
                                        {"amount", std::int64_t{1200}}});
    analytics.LogEvent("tutorial_begin");
    std::ifstream in(analytics.File());
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    // Parameters form an array in call order, and the key beside each name tells the kind: double,
    // text or int64.
    EXPECT_EQ(nlohmann::ordered_json::parse(first)["parameters"].dump(),
              R"([{"name":"loading_time","double":1.5},{"name":"initial_screen","text":"Splash"},)"
              R"({"name":"amount","int64":1200}])");
    // An event without parameters has no such key at all, rather than a null.
    EXPECT_FALSE(nlohmann::ordered_json::parse(second).contains("parameters"));
}

TEST_F(AppAnalyticsTest, DependencyCheckAnswersAsScriptedAndNeverInsideTheCall) {
    const struct {
        DependencyStatus status;
        LocalAppAnalytics::Delivery delivery;
    } cases[] = {
        {DependencyStatus::Available, LocalAppAnalytics::Delivery::NextFrame},
        {DependencyStatus::UnavailableMissing, LocalAppAnalytics::Delivery::NextFrame},
        {DependencyStatus::Available, LocalAppAnalytics::Delivery::Held},
        {DependencyStatus::UnavailableOther, LocalAppAnalytics::Delivery::WorkerThread},
    };
    const auto mainThread = std::this_thread::get_id();
    for (const auto& c : cases) {
        // Atomic because a worker thread may write these while the test thread reads. The callback
        // holds references to them, so every branch below waits for the answer before the round
        // ends.
        std::atomic<int> answers{0};
        std::atomic<DependencyStatus> answered{DependencyStatus::Available};
        std::atomic<bool> onMainThread{false};
        analytics.ScriptDependencyCheck(c.status, c.delivery);
        analytics.CheckAndFixDependencies([&](DependencyStatus status) {
            answered = status;
            onMainThread = std::this_thread::get_id() == mainThread;
            ++answers;
        });
        switch (c.delivery) {
            case LocalAppAnalytics::Delivery::NextFrame:
                EXPECT_EQ(answers, 0);
                Frames(1);
                EXPECT_TRUE(onMainThread);
                break;
            case LocalAppAnalytics::Delivery::Held:
                // Frames alone do not release a held check; CompleteHeldChecks does.
                Frames(5);
                EXPECT_EQ(answers, 0);
                EXPECT_EQ(analytics.HeldChecks(), 1u);
                analytics.CompleteHeldChecks();
                EXPECT_EQ(analytics.HeldChecks(), 0u);
                break;
            case LocalAppAnalytics::Delivery::WorkerThread:
                // The join guarantees that the answer has arrived. No check for zero answers comes
                // before it, since the worker may finish at any moment.
                analytics.JoinWorkers();
                EXPECT_FALSE(onMainThread);
                break;
        }
        // The stored status starts as Available, so the count is what proves that an answer came
        // in the cases expecting that value.
        EXPECT_EQ(answers, 1) << DependencyStatusName(c.status);
        EXPECT_EQ(answered, c.status);
    }
}

TEST_F(AppAnalyticsTest, NextFrameAnswerOfAGoneServiceIsDropped) {
    int answers = 0;
    {
        LocalAppAnalytics shortLived(dir / "other");
        shortLived.CheckAndFixDependencies([&](DependencyStatus) { ++answers; });
    }
    // The service was destroyed with its answer still pending; these frames would deliver it if it
    // were not dropped.
    Frames(2);
    EXPECT_EQ(answers, 0);
}

}  // namespace
}  // namespace platform
