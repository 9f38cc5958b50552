#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/rings/StackableItemsSystem.h"
#include "core/save/VLPlayerData.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "progression/quests/VLQuestData.h"

namespace vellora {

// Runs the player's quest beside the food posts: the food ring's finished slot draws a new quest when none is
// assigned, the player's follower, coin and post totals and the likes and comments of collected posts count
// toward it, and the gallery releases it when it pays out a food post. While a food slot runs and the ring has
// not reported a finished one since the start, nothing counts.
class VLQuestManager : public engine::Component {
public:
    using QuestType = VLQuestData::QuestType;

    // Progress back to 0 when the component starts.
    bool ResetQuest = false;
    std::shared_ptr<VLQuestData> questData;
    engine::Ref<StackableItemsSystem> QuestRewardSystem;
    engine::Ref<VLPlayerData> PlayerData;
    bool isQuestTimerReady = false;

    // Draws a quest when the remote content is loaded and none is assigned.
    void CheckQuest();
    void QuestTimeReady();
    void QuestTimeNotReady();
    // The food post's reward was paid: the next finished slot draws a new quest.
    void QuestRewarded();
    void ResetQuestValues();

    // The amount added (comments, likes) or the new total (followers, uploads, coins) of one kind. Progress
    // moves by the amount or by the change of the total since last seen, and never falls below 0.
    void CommonIncrease(QuestType type, std::int64_t value);

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    // An assigned quest whose stored kind is no kind is dropped (logged once), so that a new one can be drawn;
    // false when no quest is assigned afterwards.
    bool AssignedQuest();

    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace vellora
