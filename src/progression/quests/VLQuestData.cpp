/*
 * Keeps a single quest as five separate values in the settings store and draws new ones. The
 * accessors go to the store on every call and cache nothing, so all users see the same quest.
 * CreateQuest picks a kind, works out its goal and starting total, and writes the assigned flag
 * last, after the values that flag vouches for.
 */
#include "progression/quests/VLQuestData.h"

#include "core/util/MathExtensions.h"
#include "core/util/UInt64Settings.h"
#include "engine/Random.h"
#include "platform/settings/Settings.h"

namespace vellora {

namespace {

platform::SettingsStore& Store() { return platform::Settings::Current(); }

// A plain cast would turn -1 into an enormous unsigned number; negative input becomes 0 instead.
std::uint64_t NonNegative(std::int64_t value) { return value < 0 ? 0 : static_cast<std::uint64_t>(value); }

}  // namespace

std::optional<VLQuestData::QuestType> VLQuestData::CurrentQuestType() {
    const std::int32_t stored = Store().GetInt(TypeKey, 0);
    // Kinds 0 to 4 pass. A missing key reads as 0, which is Comments, so only the assigned flag
    // tells whether there is a quest at all.
    if (stored < 0 || stored >= QuestTypes) return std::nullopt;
    return static_cast<QuestType>(stored);
}

void VLQuestData::CurrentQuestType(QuestType type) { Store().SetInt(TypeKey, static_cast<std::int32_t>(type)); }

std::uint64_t VLQuestData::QuestRewardObjective() { return UInt64Settings::Get(ObjectiveKey); }
void VLQuestData::QuestRewardObjective(std::uint64_t value) { UInt64Settings::Set(ObjectiveKey, value); }
std::uint64_t VLQuestData::QuestRewardCollected() { return UInt64Settings::Get(CollectedKey); }
void VLQuestData::QuestRewardCollected(std::uint64_t value) { UInt64Settings::Set(CollectedKey, value); }
std::uint64_t VLQuestData::QuestRewardPreviousAmount() { return UInt64Settings::Get(PreviousAmountKey); }
void VLQuestData::QuestRewardPreviousAmount(std::uint64_t value) { UInt64Settings::Set(PreviousAmountKey, value); }
// A missing key or a number other than 1 reads as no quest.
bool VLQuestData::IsQuestAssigned() { return Store().GetInt(AssignedKey, 0) == 1; }
void VLQuestData::IsQuestAssigned(bool assigned) { Store().SetInt(AssignedKey, assigned ? 1 : 0); }

void VLQuestData::CreateQuest() {
    const auto type = static_cast<QuestType>(engine::Random::Current().NextInt(0, QuestTypes));
    std::uint64_t goal = 0;
    std::uint64_t start = 0;
    switch (type) {
        case QuestType::Comments:
        case QuestType::Likes: {
            const auto metas = type == QuestType::Comments ? RewardMetas::Comments : RewardMetas::Likes;
            const std::uint64_t random = rewardManager.GetRandomValue(metas, RewardType::FoodV0);
            const auto followers = static_cast<std::uint64_t>(rewardManager.GetFollowersValue(RewardType::DressupV0));
            // A draw of 120 with 57 followers gives 3 * 177 = 531, stored as 500. The start stays
            // 0 because comments and likes are reported as amounts added, not as totals.
            goal = MathExtensions::Round(3 * (random + followers), std::uint64_t{100});
            break;
        }
        case QuestType::Followers:
            goal = NonNegative(MathExtensions::Round(3 * rewardManager.GetFollowersValue(RewardType::DressupV0), 10));
            // The total at this moment is the base line, so followers gained before the quest do
            // not count towards it.
            start = playerData.follower();
            break;
        case QuestType::Uploads:
            goal = UploadsGoal;
            start = NonNegative(playerData.post());
            break;
        case QuestType::Credits: {
            const auto coins = static_cast<std::uint64_t>(rewardManager.GetSilverValue(RewardType::DressupV0));
            goal = MathExtensions::Round(VLRewardManager::GetRandomValue(10 * coins, 2, 5), std::uint64_t{10});
            // The present balance is the base line here too: coins already owned bring no
            // progress.
            start = NonNegative(playerData.NormalCurrency());
            break;
        }
    }
    QuestRewardObjective(goal);
    CurrentQuestType(type);
    QuestRewardPreviousAmount(start);
    QuestRewardCollected(0);
    IsQuestAssigned(true);
}

}  // namespace vellora
