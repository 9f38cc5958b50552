/*
 * Shows the player's numbers on the bar and animates their changes. Start writes the current
 * values and records them as the last shown; OnEnable subscribes to the player data, whose update
 * event leads through Refresh to the Refreshing routine. That routine updates the followers, shows
 * the view, waits, rolls the currencies from their recorded values to the present ones through
 * VLPopupSystem, waits again and hides the view if no other refresh is running. The recorded
 * values and the shared count of running refreshes let overlapping refreshes work together.
 */
#include "shell/bars/VLTopPanel.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/save/VLPlayerData.h"
#include "core/util/LargeNumberHelper.h"
#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "platform/views/Views.h"
#include "shell/counters/VLPopupSystem.h"

namespace vellora {

namespace {

constexpr float RollSeconds = 1.0f;
constexpr float MinimumPop = 0.1f;
constexpr float MaximumPop = 0.3f;
constexpr float PopSoundSeconds = 0.2f;

// Keeps the index Threshold computes between 0 and 14: level 0 counts as 1 and level 20 as 15.
std::int32_t Clamped(std::int32_t level) { return std::clamp(level, 1, VLTopPanel::MaxLevel); }

// Level 1 reads entry 0, so callers must pass a level of at least 1.
std::uint64_t Threshold(std::int32_t level) {
    return static_cast<std::uint64_t>(VLPlayerData::followersRequired[static_cast<std::size_t>(level - 1)]);
}

std::string LevelText(std::int32_t level) { return "Level " + std::to_string(level); }

// Counts the refreshes running, also one whose routine ends early (the count may outlive the panel).
class Running {
public:
    explicit Running(std::shared_ptr<int> count) : count_(std::move(count)) { ++*count_; }
    // A copy would decrement the count twice for one increment.
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
    ~Running() { --*count_; }

private:
    std::shared_ptr<int> count_;
};

}  // namespace

VLTopPanel* VLTopPanel::Instance() { return instance_.Get(); }

void VLTopPanel::Awake() { instance_ = this; }

void VLTopPanel::OnDestroy() {
    // Another panel may have registered itself in the meantime; its registration is left alone.
    if (instance_.Get() == this) instance_ = nullptr;
}

void VLTopPanel::OnEnable() {
    if (!playerData) return;
    avatarChanged_ = playerData->AvatarChanged.Subscribe(engine::Guard(*this, [this](std::int32_t n) { UpdateAvatar(n); }));
    updated_ = playerData->OnPlayerDataUpdated.Subscribe(engine::Guard(*this, [this] { Refresh(); }));
}

void VLTopPanel::OnDisable() {
    avatarChanged_ = {};
    updated_ = {};
}

void VLTopPanel::Start() {
    UpdateAvatar();
    if (!playerData) return;
    // Refreshing rolls from these recorded values, so the first change counts from the amount
    // shown instead of from 0.
    lastLevelValue = VLPlayerData::GetPlayerLevel();
    lastCreditValue = playerData->NormalCurrency();
    lastPremiumValue = playerData->PremiumCurrency();
    if (levelText) levelText->SetText(LevelText(lastLevelValue));
    if (creditText) creditText->SetText(std::to_string(lastCreditValue));
    if (premiumText) premiumText->SetText(std::to_string(lastPremiumValue));
    ShowFollowers();
}

void VLTopPanel::UpdateAvatar(std::int32_t) {
    if (!avatarImage || avatarSprite.empty() || !playerData) return;
    const std::int32_t number = playerData->AvatarNumber();
    const bool known = number >= 0 && static_cast<std::size_t>(number) < avatarSprite.size();
    // A number outside the list shows the first icon, which exists because an empty list has
    // already returned.
    avatarImage->SetArtFile(avatarSprite[known ? static_cast<std::size_t>(number) : 0]);
}

std::string VLTopPanel::FollowersToGo(std::int32_t level, std::uint64_t followers) {
    const std::uint64_t needed = Threshold(Clamped(level));
    return LargeNumberHelper::LargeNumberShortner(needed > followers ? needed - followers : 0) + " more to go";
}

std::uint64_t VLTopPanel::ProgressValue(std::int32_t level, std::uint64_t followers, std::uint64_t min,
                                        std::uint64_t max) {
    level = Clamped(level);
    const std::uint64_t floor = level == 1 ? 0 : Threshold(level - 1);
    // The division below needs followersRequired to rise from level to level, as equal neighbours
    // give a span of 0.
    const std::uint64_t span = Threshold(level) - floor;
    const std::uint64_t progress = followers > floor ? followers - floor : 0;
    // Multiplying before dividing keeps the fraction: with a bar from 0 to 100, a floor of 1000
    // and a span of 4000, 2000 followers give 100 × 1000 ÷ 4000 = 25.
    return min + (max - min) * progress / span;
}

void VLTopPanel::UpdateProgressBar(std::int32_t playerLevel) {
    if (!followerProgressBar || !playerData) return;
    const auto min = static_cast<std::uint64_t>(followerProgressBar->MinValue());
    const auto max = static_cast<std::uint64_t>(followerProgressBar->MaxValue());
    followerProgressBar->SetValueWithoutNotify(
        static_cast<float>(ProgressValue(playerLevel, playerData->follower(), min, max)));
}

void VLTopPanel::ShowFollowers() {
    if (!playerData) return;
    const std::int32_t level = VLPlayerData::GetPlayerLevel();
    if (followerRemainingText) followerRemainingText->GetNode().SetActive(level < MaxLevel);
    if (level >= MaxLevel) return;
    if (followerRemainingText) followerRemainingText->SetText(FollowersToGo(level, playerData->follower()));
    UpdateProgressBar(level);
}

void VLTopPanel::ShowPanel() { platform::Views::Current().Show(category, viewName); }

void VLTopPanel::HidePanel() { platform::Views::Current().Hide(category, viewName); }

void VLTopPanel::Refresh() { RefreshPanel(0.3f, 1.2f); }

void VLTopPanel::RefreshPanel(float startDelay, float endDelay) { StartRoutine(Refreshing(startDelay, endDelay)); }

engine::Routine VLTopPanel::Refreshing(float startDelay, float endDelay) {
    const Running running(refreshing_);
    ShowFollowers();
    ShowPanel();
    co_await engine::WaitForSeconds{startDelay};
    if (levelText) levelText->SetText(LevelText(VLPlayerData::GetPlayerLevel()));
    if (playerData) {
        // The currencies are read after the wait, so a change that arrived during it is rolled as
        // well.
        Roll(creditText, lastCreditValue, playerData->NormalCurrency());
        Roll(premiumText, lastPremiumValue, playerData->PremiumCurrency());
    }
    co_await engine::WaitForSeconds{endDelay};
    // Overlapping refreshes share the bar: the last to end puts it away.
    if (*refreshing_ == 1) HidePanel();
}

void VLTopPanel::Roll(const engine::Ref<engine::Text>& text, std::int32_t& last, std::int32_t now) {
    if (now == last) return;
    if (text) {
        // A decrease rolls by its two's-complement value: the roll-up's sums wrap modulo 2^64.
        const auto from = static_cast<std::uint64_t>(static_cast<std::int64_t>(last));
        // From 100 to 70 this is 2^64 − 30, and 100 plus that wraps to 70.
        const auto by = static_cast<std::uint64_t>(static_cast<std::int64_t>(now) - static_cast<std::int64_t>(last));
        VLPopupSystem::Instance().CreatePopString(text->GetNode(), from, by, RollSeconds, MinimumPop, MaximumPop, "",
                                                  PopSound, PopSoundSeconds);
    }
    // Recorded at once, not when the roll ends: a refresh that overlaps this one then rolls only
    // the rest, and one that finds the same value does nothing.
    last = now;
}

}  // namespace vellora
