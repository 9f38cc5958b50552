/*
 * Feeds the stored quest from the game's events and makes sure there is one to feed. While
 * enabled, it routes five event sources, one for each quest kind, into CommonIncrease, which drops
 * what does not match the current kind and turns totals into changes. The reward timer's two
 * signals set a flag that decides whether progress counts, and its ready signal also creates a
 * quest when none is assigned.
 */
#include "progression/quests/VLQuestManager.h"

#include "core/services/Global.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "posting/payout/VLRewardPlayer.h"

namespace vellora {

void VLQuestManager::OnEnable() {
    // Builds the guarded handler for one kind; the small lambdas below only convert each event's
    // own number type to the common signed one.
    auto on = [this](QuestType type) {
        return engine::Guard(*this, [this, type](std::int64_t value) { CommonIncrease(type, value); });
    };
    if (PlayerData) {
        subscriptions_.push_back(PlayerData->FollowerAmount.Subscribe(
            [increase = on(QuestType::Followers)](std::uint64_t total) { increase(static_cast<std::int64_t>(total)); }));
        subscriptions_.push_back(PlayerData->CreditAmountChanged.Subscribe(
            [increase = on(QuestType::Credits)](std::int32_t balance) { increase(balance); }));
        subscriptions_.push_back(PlayerData->PostCountChanged.Subscribe(
            [increase = on(QuestType::Uploads)](std::int32_t count) { increase(count); }));
    }
    subscriptions_.push_back(VLRewardPlayer::CommentsAdded.Subscribe(
        [increase = on(QuestType::Comments)](std::int32_t amount) { increase(amount); }));
    subscriptions_.push_back(VLRewardPlayer::LikesAdded.Subscribe(
        [increase = on(QuestType::Likes)](std::int64_t amount) { increase(amount); }));
    if (QuestRewardSystem) {
        subscriptions_.push_back(QuestRewardSystem->TimerReady.Subscribe(engine::Guard(*this, [this] { QuestTimeReady(); })));
        subscriptions_.push_back(
            QuestRewardSystem->TimerNotReady.Subscribe(engine::Guard(*this, [this] { QuestTimeNotReady(); })));
    }
}

void VLQuestManager::OnDisable() { subscriptions_.clear(); }

void VLQuestManager::Start() {
    if (ResetQuest) ResetQuestValues();
    CheckQuest();
}

bool VLQuestManager::AssignedQuest() {
    if (!VLQuestData::IsQuestAssigned()) return false;
    if (VLQuestData::CurrentQuestType()) return true;
    // With the flag at 1 and a stored kind of 7, for example, the flag is cleared, so the next
    // CheckQuest draws a fresh quest.
    engine::Log::Warning("The stored quest is dropped: its kind is no quest kind");
    VLQuestData::IsQuestAssigned(false);
    return false;
}

void VLQuestManager::CheckQuest() {
    // Before the remote assets are loaded nothing is created; a later ready signal of the timer
    // tries again.
    if (!Global::isRemoteAssetsLoaded || !questData) return;
    if (!AssignedQuest()) questData->CreateQuest();
}

void VLQuestManager::QuestTimeReady() {
    // A signal that comes before the assets are loaded is ignored whole, and the flag stays as it
    // was.
    if (!Global::isRemoteAssetsLoaded) return;
    isQuestTimerReady = true;
    CheckQuest();
}

void VLQuestManager::QuestTimeNotReady() { isQuestTimerReady = false; }

// Only the flag is cleared; the old goal and progress stay stored until CreateQuest overwrites
// them.
void VLQuestManager::QuestRewarded() { VLQuestData::IsQuestAssigned(false); }

void VLQuestManager::ResetQuestValues() { VLQuestData::QuestRewardCollected(0); }

void VLQuestManager::CommonIncrease(QuestType type, std::int64_t value) {
    const bool slotRunning = QuestRewardSystem && QuestRewardSystem->itemsData && QuestRewardSystem->itemsData->InProgressRunning;
    // Progress rests while a timer slot is running and not yet ready. Without a reward system, or
    // with no slot running, it counts whatever the flag says.
    if (!isQuestTimerReady && slotRunning) return;
    if (!AssignedQuest() || VLQuestData::CurrentQuestType() != type) return;
    std::int64_t delta = value;
    // These three events bring the new total, so the change is taken against the last one seen;
    // comments and likes already bring the change itself.
    if (type == QuestType::Followers || type == QuestType::Uploads || type == QuestType::Credits) {
        const std::uint64_t total = value < 0 ? 0 : static_cast<std::uint64_t>(value);
        // The unsigned subtraction may wrap, and the cast brings the sign back: 80 after 100 gives
        // -20.
        delta = static_cast<std::int64_t>(total - VLQuestData::QuestRewardPreviousAmount());
        // Stored at once, so that the next event is measured from here and no gain counts twice.
        VLQuestData::QuestRewardPreviousAmount(total);
    }
    // Spent coins or lost followers lower the progress, never below nothing.
    const std::uint64_t progress = VLQuestData::QuestRewardCollected();
    // Adding 1 before negating avoids overflow at the smallest 64-bit value. For -20 it gives 19 +
    // 1 = 20, and a progress of 15 then drops to 0 rather than wrapping.
    const std::uint64_t lowered = delta < 0 ? static_cast<std::uint64_t>(-(delta + 1)) + 1 : 0;
    VLQuestData::QuestRewardCollected(delta >= 0 ? progress + static_cast<std::uint64_t>(delta)
                                                 : (progress > lowered ? progress - lowered : 0));
}

}  // namespace vellora
