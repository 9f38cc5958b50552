#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"

namespace vellora {

// The older reward clock: start moments of the quest, timed and game rewards in the stored settings, and once a
// second a check of the timed reward, which raises a ready event or a not-ready one with the time left.
class VLRewardChecker : public engine::Component {
public:
    enum class rewardType : std::int32_t { QuestReward = 0, TimedReward = 1, GameReward = 2, TutorialGameReward = 3 };

    struct waitTime {
        rewardType type = rewardType::QuestReward;
        float days = 0.0f;
        float hours = 0.0f;
        float minutes = 0.0f;
        float seconds = 0.0f;
    };

    static constexpr const char* DataFile = "progression/VLRewardChecker.json";
    static constexpr const char* QuestKey = "questRewardLastOpen";
    static constexpr const char* TimedKey = "timerRewardLastOpen";
    static constexpr const char* GameKey = "gameRewardStartTime";
    static constexpr const char* MissingWaitError = "Total wait time does not exit";

    std::vector<waitTime> rewardWaitTime;
    // Milliseconds, parallel to rewardWaitTime, from its start on.
    std::vector<std::uint64_t> totalWaitTime;

    engine::Event<> TimmerRewardReady;
    engine::Event<const std::string&> TimmerRewardNotReady;

    // An entry's wait in milliseconds, each part cut to a whole number first.
    static std::uint64_t TotalWaitMs(const waitTime& wait);
    // The wait of the first entry of `type`; 0 (logged) when there is none.
    std::uint64_t GetTotalWaitTime(rewardType type) const;
    // Stores now (local ticks) as the start of that reward; the tutorial game reward stores nothing.
    static void SetTime(rewardType type);
    void TimedCheck();

    // The wait entries; throws, naming the file and the entry at fault, for no such list.
    static std::vector<waitTime> Load(const std::filesystem::path& file);

protected:
    void Start() override;

private:
    engine::Routine Check();
};

}  // namespace vellora
