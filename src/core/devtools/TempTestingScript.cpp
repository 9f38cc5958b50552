/*
 * Start turns the configured waits into milliseconds and launches a routine that runs the reward
 * check once a second. The check keeps no progress of its own: it reads the stored start stamp,
 * moves it on, and writes it back.
 */
#include "core/devtools/TempTestingScript.h"

#include "core/time/TimerUtils.h"
#include "core/util/UInt64Settings.h"
#include "engine/Log.h"

namespace vellora {

namespace {
constexpr std::uint64_t TicksPerMs = 10'000;
}

std::uint64_t TempTestingScript::timerRewardLastOpen() {
    return UInt64Settings::GetOrCreate(VLRewardChecker::TimedKey, 0);
}

void TempTestingScript::timerRewardLastOpen(std::uint64_t ticks) { UInt64Settings::Set(VLRewardChecker::TimedKey, ticks); }

void TempTestingScript::Start() {
    totalWaitTime.clear();
    for (const waitTime& wait : rewardWaitTime) totalWaitTime.push_back(VLRewardChecker::TotalWaitMs(wait));
    StartRoutine(Check());
}

engine::Routine TempTestingScript::Check() {
    for (;;) {
        TimedRewardChecker();
        co_await engine::WaitForSeconds{1.0f};
    }
}

std::uint64_t TempTestingScript::GetTotalWaitTime(int type) const {
    // Totals are computed once in Start, so a row added later has none; the second bound keeps the
    // index inside both lists.
    for (std::size_t i = 0; i < rewardWaitTime.size() && i < totalWaitTime.size(); ++i) {
        if (static_cast<int>(rewardWaitTime[i].type) == type) return totalWaitTime[i];
    }
    engine::Log::Error("Total Wait Time -1");
    return 0;
}

void TempTestingScript::TimedRewardChecker() {
    const std::uint64_t wait = GetTotalWaitTime(static_cast<int>(rewardType::TimedReward));
    std::uint64_t start = timerRewardLastOpen();
    for (int handed = 0; handed < maxTimedRewardCount && TimerUtils::isRewardReady(start, static_cast<double>(wait));
         ++handed) {
        engine::Log::Debug("Timer Reward 01 ReadySprite!");
        // Stamps are in ticks and waits in milliseconds: a wait of 60,000 ms moves the start on by
        // 600,000,000 ticks.
        start += wait * TicksPerMs;
        timerRewardLastOpen(start);
    }
    engine::Log::Debug("Current timer for next reward at: " + TimerUtils::ShowTime(start, wait, false, 0));
}

}  // namespace vellora
