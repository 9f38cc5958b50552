/*
 * Tells listeners once a second whether the timed reward can be collected. Start turns the wait
 * entries into milliseconds, then starts the routine that calls TimedCheck; that compares the
 * stored start moment with the wait and raises one of two events. SetTime restarts a wait by
 * storing the present moment under the reward's key. Entries have to be in rewardWaitTime before
 * Start, as the totals are worked out there and not again.
 */
#include "progression/timedreward/VLRewardChecker.h"

#include "core/data/DataFile.h"
#include "core/time/TimerUtils.h"
#include "core/util/UInt64Settings.h"
#include "engine/Clock.h"
#include "engine/Log.h"

namespace vellora {

namespace {

// Each part is cut to a whole number before it is multiplied.
std::uint64_t Whole(float part) { return part <= 0.0f ? 0 : static_cast<std::uint64_t>(part); }

std::uint64_t StartOf(const char* key) { return UInt64Settings::GetOrCreate(key, 0); }

constexpr EnumName<VLRewardChecker::rewardType> TypeNames[] = {
    {VLRewardChecker::rewardType::QuestReward, "QuestReward"},
    {VLRewardChecker::rewardType::TimedReward, "TimedReward"},
    {VLRewardChecker::rewardType::GameReward, "GameReward"},
    {VLRewardChecker::rewardType::TutorialGameReward, "TutorialGameReward"},
};

// A wait part past a year's worth of its unit is a typing fault, not a wait.
constexpr float LongestPart = 366.0f * 24.0f * 60.0f * 60.0f;

}  // namespace

std::vector<VLRewardChecker::waitTime> VLRewardChecker::Load(const std::filesystem::path& file) {
    return DataFile::Load(file, [](DataReader& root) {
        return root.Array("rewardWaitTime", [](DataReader& entry) {
            waitTime wait;
            wait.type = entry.EnumByName("type", TypeNames);
            // These bounds also keep the sum in TotalWaitMs far below the 64-bit limit.
            wait.days = entry.Float("days", 0.0f, 366.0f);
            wait.hours = entry.Float("hours", 0.0f, LongestPart);
            wait.minutes = entry.Float("minutes", 0.0f, LongestPart);
            wait.seconds = entry.Float("seconds", 0.0f, LongestPart);
            return wait;
        });
    });
}

void VLRewardChecker::Start() {
    // Rebuilt in the order of the entries, because GetTotalWaitTime pairs the two lists by index.
    totalWaitTime.clear();
    for (const waitTime& wait : rewardWaitTime) totalWaitTime.push_back(TotalWaitMs(wait));
    StartRoutine(Check());
}

std::uint64_t VLRewardChecker::TotalWaitMs(const waitTime& wait) {
    // An hours value of 1.5 counts as 1 and gives 3,600,000; an hour and a half has to be written
    // as 1 hour and 30 minutes, which gives 5,400,000.
    return Whole(wait.days) * 86'400'000 + Whole(wait.hours) * 3'600'000 + Whole(wait.minutes) * 60'000 +
           Whole(wait.seconds) * 1'000;
}

engine::Routine VLRewardChecker::Check() {
    for (;;) {
        // The wait comes first, so the first check falls a second after the start.
        co_await engine::WaitForSeconds{1.0f};
        TimedCheck();
    }
}

std::uint64_t VLRewardChecker::GetTotalWaitTime(rewardType type) const {
    // Bounded by both lists: before Start there are no totals yet, and an entry added later has
    // none.
    for (std::size_t i = 0; i < rewardWaitTime.size() && i < totalWaitTime.size(); ++i) {
        if (rewardWaitTime[i].type == type) return totalWaitTime[i];
    }
    engine::Log::Error(MissingWaitError);
    return 0;
}

void VLRewardChecker::TimedCheck() {
    const std::uint64_t start = StartOf(TimedKey);
    // The units differ: start holds clock ticks, as SetTime stores them, and wait holds
    // milliseconds.
    const std::uint64_t wait = GetTotalWaitTime(rewardType::TimedReward);
    if (TimerUtils::isRewardReady(start, static_cast<double>(wait))) {
        // Raised again on each check while the reward stays ready, so a listener must bear hearing
        // it once a second.
        TimmerRewardReady.Invoke();
    } else {
        TimmerRewardNotReady.Invoke(TimerUtils::ShowTime(start, wait, false, 0));
    }
}

void VLRewardChecker::SetTime(rewardType type) {
    const auto now = static_cast<std::uint64_t>(engine::Clock::Current().LocalTicks());
    switch (type) {
        case rewardType::GameReward: UInt64Settings::Set(GameKey, now); break;
        case rewardType::TimedReward: UInt64Settings::Set(TimedKey, now); break;
        case rewardType::QuestReward: UInt64Settings::Set(QuestKey, now); break;
        case rewardType::TutorialGameReward: break;
    }
}

}  // namespace vellora
