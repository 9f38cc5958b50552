#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "progression/timedreward/VLRewardChecker.h"

namespace vellora {

// A trial of a chained timed reward over the timed reward's stored start ("timerRewardLastOpen", the key the
// reward checker keeps): once a second, each wait that has passed since that start is logged as a ready reward
// and the start moves on by one wait, then the time to the next reward is logged.
class TempTestingScript : public engine::Component {
public:
    using rewardType = VLRewardChecker::rewardType;
    using waitTime = VLRewardChecker::waitTime;

    std::vector<waitTime> rewardWaitTime;
    // Milliseconds, one per row of rewardWaitTime, computed at start.
    std::vector<std::uint64_t> totalWaitTime;
    // The most rewards one check hands out: a start long past (or a wait of 0) would otherwise keep a check
    // going round for ever.
    int maxTimedRewardCount = 5;

    // A local tick stamp; a missing one is stored as 0, as the reward checker does.
    static std::uint64_t timerRewardLastOpen();
    static void timerRewardLastOpen(std::uint64_t ticks);

    // The wait of the first row of `type`; without one, logged, 0.
    std::uint64_t GetTotalWaitTime(int type) const;
    void TimedRewardChecker();

protected:
    void Start() override;

private:
    engine::Routine Check();
};

}  // namespace vellora
