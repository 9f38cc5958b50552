#pragma once
#include <cstdint>
#include <optional>

#include "core/save/VLPlayerData.h"
#include "progression/rewards/VLRewardManager.h"

namespace vellora {

// The player's one quest, kept in the device's stored settings: a goal of one kind (comments, likes, followers,
// uploads or coins), the number to reach, the progress so far and, for the kinds that count the change of a
// total, the total last seen. A new quest's goal follows the reward formulas at the player's level.
class VLQuestData {
public:
    enum class QuestType : std::int32_t { Comments = 0, Likes = 1, Followers = 2, Uploads = 3, Credits = 4 };
    static constexpr std::int32_t QuestTypes = 5;
    // Every quest to upload asks for this many posts.
    static constexpr std::uint64_t UploadsGoal = 5;

    static constexpr const char* TypeKey = "questType";
    static constexpr const char* ObjectiveKey = "questRewardObjective";
    static constexpr const char* CollectedKey = "questRewardCollected";
    static constexpr const char* PreviousAmountKey = "questRewardPreviousAmount";
    static constexpr const char* AssignedKey = "isQuestAssigned";

    VLQuestData(const VLPlayerData& playerData, const VLRewardManager& rewardManager)
        : playerData(playerData), rewardManager(rewardManager) {}

    // The stored kind; none for a number that is no kind, which a broken run may have left.
    static std::optional<QuestType> CurrentQuestType();
    static void CurrentQuestType(QuestType type);
    // Stored as decimal text; one that does not parse reads 0.
    static std::uint64_t QuestRewardObjective();
    static void QuestRewardObjective(std::uint64_t value);
    static std::uint64_t QuestRewardCollected();
    static void QuestRewardCollected(std::uint64_t value);
    static std::uint64_t QuestRewardPreviousAmount();
    static void QuestRewardPreviousAmount(std::uint64_t value);
    static bool IsQuestAssigned();
    static void IsQuestAssigned(bool assigned);

    // Draws a kind and its goal, stores them with the starting total and zero progress, and assigns the quest.
    void CreateQuest();

private:
    const VLPlayerData& playerData;
    const VLRewardManager& rewardManager;
};

}  // namespace vellora
