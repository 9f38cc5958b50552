/*
 * Keeps the profile header in step with the player data and the social service. Start writes the
 * fields once and records the follower and post counts as the base for later roll-ups, while
 * Listen subscribes handlers that rewrite a single field when its value changes. Refresh compares
 * the data with that base, rolls the changed counts and moves the base on, then refreshes the top
 * bar. Disabling drops the subscriptions, and enabling makes them anew.
 */
#include "progression/stats/VLProfileManager.h"

#include "core/save/VLPlayerData.h"
#include "core/services/GetSocialManager.h"
#include "core/services/Global.h"
#include "core/util/LargeNumberHelper.h"
#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/bars/VLTopPanel.h"
#include "shell/counters/VLPopupSystem.h"

namespace vellora {

namespace {

// Set in Awake and cleared in OnDestroy; it points to the component without owning it.
VLProfileManager* current = nullptr;

constexpr float RollUpSeconds = 1.0f;
constexpr float ShortestPop = 0.1f;
constexpr float LongestPop = 0.3f;
constexpr float SoundSeconds = 0.3f;
constexpr float TopBarStartDelay = 0.3f;
constexpr float TopBarEndDelay = 3.0f;

void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

// Rolls the text from `from` to `to`; a fall rolls down by the difference's two's complement.
void RollUp(const engine::Ref<engine::Text>& text, std::uint64_t from, std::uint64_t to) {
    if (!text) return;
    // Unsigned subtraction wraps: from 10 to 7 the amount is 2^64 - 3, and adding that to 10 wraps
    // round to 7.
    VLPopupSystem::Instance().CreatePopString(text->GetNode(), from, to - from, RollUpSeconds, ShortestPop,
                                              LongestPop, "", VLProfileManager::PopSound, SoundSeconds);
}

}  // namespace

VLProfileManager* VLProfileManager::Instance() { return current; }

void VLProfileManager::Awake() { current = this; }

void VLProfileManager::OnDestroy() {
    // A newer header may have taken the place in its own Awake; the older one, destroyed later,
    // must not clear it.
    if (current == this) current = nullptr;
}

std::string VLProfileManager::NameLine(const std::string& name, bool verified) {
    // An unverified name still ends in the blank.
    return name + " " + (verified ? VerifiedBadge : "");
}

void VLProfileManager::Start() {
    Listen();
    // Without player data the following count is not written here either; it then appears with the
    // first FollowingCountUpdated.
    if (!playerData) return;
    Write(userNameText, NameLine(playerData->username(), playerData->IsVerified()));
    // The base for Refresh: set here, it makes the first roll-up cover just what changed since the
    // start and not the whole count from 0.
    lastFollowerValue = playerData->follower();
    lastPostValue = playerData->post();
    // The picture set on the image stays unless the remote assets are loaded and the user has an
    // avatar file.
    if (Global::isRemoteAssetsLoaded && avatarImage && !Global::UserAvatar.empty()) {
        avatarImage->SetArtFile(Global::UserAvatar);
    }
    SetDescription();
    Write(followersCountText, LargeNumberHelper::LargeNumberShortner(lastFollowerValue));
    Write(postCountText, LargeNumberHelper::LargeNumberShortner(lastPostValue));
    Write(followingCountText, LargeNumberHelper::LargeNumberShortner(GetSocialManager::Instance().FollowingCount()));
}

void VLProfileManager::OnEnable() { Listen(); }

void VLProfileManager::Listen() {
    // Start and OnEnable both come here, so the old subscriptions go first; otherwise one change
    // would run its handler twice.
    subscriptions_.clear();
    if (playerData) {
        VLPlayerData& data = *playerData;
        subscriptions_.push_back(
            data.AvatarChanged.Subscribe(engine::Guard(*this, [this](std::int32_t id) { AvatarImageChanged(id); })));
        subscriptions_.push_back(data.UsernameChanged.Subscribe(
            engine::Guard(*this, [this](const std::string& name) { UsernameChanged(name); })));
        subscriptions_.push_back(
            data.PostCountChanged.Subscribe(engine::Guard(*this, [this](std::int32_t n) { UpdatePostCount(n); })));
        subscriptions_.push_back(
            data.FollowerAmount.Subscribe(engine::Guard(*this, [this](std::uint64_t n) { UpdateFollowerCount(n); })));
        subscriptions_.push_back(
            data.BioChanged.Subscribe(engine::Guard(*this, [this](const std::string& bio) { BioChanged(bio); })));
    }
    // Stands outside the player data check, as the following count comes from the social service
    // and is heard even without that data.
    subscriptions_.push_back(GetSocialManager::Instance().FollowingCountUpdated.Subscribe(
        engine::Guard(*this, [this](int n) { UpdateFollowingCount(n); })));
    // The bio may have changed while the header was disabled and not listening.
    SetDescription();
}

void VLProfileManager::OnDisable() {
    subscriptions_.clear();
    SetDescription();
}

void VLProfileManager::SetDescription() {
    if (playerData) Write(description, playerData->bio());
}

void VLProfileManager::AvatarImageChanged(std::int32_t id) {
    if (!avatarImage || avatarSprite.empty()) return;
    // With four icons, the numbers 0 to 3 pick their own, while -1 and 4 fall back to icon 0. That
    // icon exists, as an empty list has already returned.
    const bool known = id >= 0 && static_cast<std::size_t>(id) < avatarSprite.size();
    avatarImage->SetArtFile(avatarSprite[known ? static_cast<std::size_t>(id) : 0]);
}

void VLProfileManager::UsernameChanged(const std::string& name) {
    // The name comes from the event but the badge from the player data, so without that data no
    // badge is shown.
    Write(userNameText, NameLine(name, playerData && playerData->IsVerified()));
    SetDescription();
}

void VLProfileManager::UpdatePostCount(std::int32_t count) {
    Write(postCountText, LargeNumberHelper::LargeNumberShortner(count));
}

void VLProfileManager::UpdateFollowerCount(std::uint64_t count) {
    Write(followersCountText, LargeNumberHelper::LargeNumberShortner(count));
}

void VLProfileManager::UpdateFollowingCount(std::int32_t count) {
    Write(followingCountText, LargeNumberHelper::LargeNumberShortner(count));
}

// The event's text is left aside: SetDescription reads the bio from the player data, so one place
// decides what is shown.
void VLProfileManager::BioChanged(const std::string&) { SetDescription(); }

void VLProfileManager::Refresh() {
    if (playerData) {
        const std::uint64_t followers = playerData->follower();
        // An unchanged count makes no pop, and a fall counts as a change too.
        if (followers != lastFollowerValue) {
            RollUp(followersCountText, lastFollowerValue, followers);
            lastFollowerValue = followers;
        }
        const std::int32_t posts = playerData->post();
        if (posts != lastPostValue) {
            // Both counts are widened to 64 bits before RollUp subtracts them, so a fall from 5 to
            // 3 wraps in the same way as one in followers.
            RollUp(postCountText, static_cast<std::uint64_t>(lastPostValue), static_cast<std::uint64_t>(posts));
            lastPostValue = posts;
        }
    }
    // The bar is made after the header, so an unset field means the menu's bar.
    if (VLTopPanel* top = TopPanel ? TopPanel.Get() : VLTopPanel::Instance()) {
        // Runs without player data and with unchanged counts too.
        top->RefreshPanel(TopBarStartDelay, TopBarEndDelay);
    }
}

}  // namespace vellora
