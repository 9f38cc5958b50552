/*
 * Keeps the two tag allowances in the player's record and refills them by a repeating countdown.
 * Increases and reductions both go through Move, which holds the result in range. Awake sets the
 * period's hours and the timer id that Start relies on; Start begins a countdown only when the
 * timer has none. Each completion reported with this id refills both allowances and starts the
 * next countdown, as long as the subscription made on enable is held.
 */
#include "social/drawer/TagManager.h"

#include <algorithm>

#include "core/save/VLPlayerData.h"
#include "engine/Clock.h"
#include "engine/Log.h"

namespace vellora {

namespace {

constexpr int RefreshHours = 10;

std::int32_t Total(TagManager::TagType type) {
    return type == TagManager::TagType::post ? TagManager::TotalPostTagCount : TagManager::TotalCommentTagsCount;
}

std::int32_t Current(TagManager::TagType type) {
    return type == TagManager::TagType::post ? TagManager::currentPostTagCount()
                                             : TagManager::currentCommentTagCount();
}

// The allowance of `type` moved by `change`, kept within 0 and its full value: a tag given back after the
// refresh must not lift it above the full value, nor a large change wrap it round.
void Move(TagManager::TagType type, std::int64_t change) {
    // The sum is made in 64 bits and then clamped: a comment allowance of 5 raised by 3 gives 8,
    // stored as 6; a post allowance of 1 reduced by 2 gives -1, stored as 0.
    const std::int64_t value = std::clamp<std::int64_t>(static_cast<std::int64_t>(Current(type)) + change, 0, Total(type));
    if (type == TagManager::TagType::post) {
        TagManager::currentPostTagCount(static_cast<std::int32_t>(value));
    } else {
        TagManager::currentCommentTagCount(static_cast<std::int32_t>(value));
    }
}

}  // namespace

std::int32_t TagManager::currentPostTagCount() { return VLPlayerData::PostTagCount(); }
void TagManager::currentPostTagCount(std::int32_t value) { VLPlayerData::PostTagCount(value); }
std::int32_t TagManager::currentCommentTagCount() { return VLPlayerData::CommentTagCount(); }
void TagManager::currentCommentTagCount(std::int32_t value) { VLPlayerData::CommentTagCount(value); }

void TagManager::IncreaseTagCount(TagType type, std::int32_t count) { Move(type, count); }

// The count is widened before it is negated, since the lowest 32-bit value has no positive
// counterpart in 32 bits.
void TagManager::ReduceTagCount(TagType type, std::int32_t count) { Move(type, -static_cast<std::int64_t>(count)); }

void TagManager::ResetTags() {
    currentPostTagCount(TotalPostTagCount);
    currentCommentTagCount(TotalCommentTagsCount);
    engine::Log::Debug("[Tag Debug] Reset Tags called!");
}

void TagManager::Awake() {
    refreshTime.hours = RefreshHours;
    tagTimerId = static_cast<int>(TimeController::TimeControllersEnums::TagManagerResetTimer);
}

void TagManager::OnEnable() {
    if (timeManager) completed_ = timeManager->CompletedCallback.Subscribe([this](int id) { TagTimerCompleted(id); });
}

void TagManager::OnDisable() { completed_ = {}; }

void TagManager::Start() {
    TimeController* timer = timeManager.Get();
    if (!timer) {
        engine::Log::Error("The tag allowances have no refresh timer; they are not given back");
        return;
    }
    timer->Id = tagTimerId;
    // Only an empty timer grants full allowances here. A countdown in any other state leaves them
    // as stored, so restarting the game does not refill them.
    if (timer->Status() == TimeController::TimeStatus::Empty) {
        StartRefreshTimer();
        ResetTags();
    }
    timer->Init();
}

void TagManager::TagTimerCompleted(int id) {
    // Completions carrying another timer's id are ignored.
    if (id != tagTimerId) return;
    ResetTags();
    StartRefreshTimer();
}

// Needs timeManager to be set; Start tests it before calling.
void TagManager::StartRefreshTimer() {
    const std::int64_t wait = refreshTime.TotalMilliseconds();
    // A negative period is raised to 0 first, because the unsigned cast would turn -1 into an
    // enormous wait.
    timeManager->Create(static_cast<std::uint64_t>(engine::Clock::Current().LocalTicks()),
                        static_cast<std::uint64_t>(std::max<std::int64_t>(wait, 0)));
    timeManager->StartTimer();
}

}  // namespace vellora
