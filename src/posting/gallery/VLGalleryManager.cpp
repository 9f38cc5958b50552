/*
 * Pays out a collected post and shows what it earned. SavePostReward gets the amounts from
 * RewardManager, credits the player, reports to analytics and leaves the amounts in followerAmount
 * and creditAmount. PostRewardPopup reads those members, so the pay-out has to come first;
 * BoostRewardPopup pays and shows its extra in one call and does not touch them. Both popup routes
 * end in ShowRewardPopup, where a button press or a missing template leads to RewardButtonPressed
 * and the level check.
 */
#include "posting/gallery/VLGalleryManager.h"

#include <stdexcept>
#include <vector>

#include "core/util/LargeNumberHelper.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "platform/audio/AudioManager.h"
#include "platform/views/Views.h"
#include "progression/rewards/PostReward.h"
#include "shell/ads/OpenMediationSO.h"
#include "shell/analytics/QAnalyticsController.h"
#include "shell/tutorial/TutorialController.h"

namespace vellora {

namespace {

constexpr const char* PostRewardSound = "PostRewardSFX";

// Puts the shortened amount on the first line and the label on the second; the colour tag wraps
// the number only.
std::string Row(std::int32_t amount, const char* what) {
    return "<color=#000000>" + LargeNumberHelper::LargeNumberShortner(amount) + "</color>\n" + what;
}

// Without an analytics controller the event is dropped, so paying a post does not depend on
// analytics.
void Send(ANALYTICS_EVENTS event, std::optional<AnalyticsParameters> parameters = std::nullopt) {
    if (QAnalyticsController* analytics = QAnalyticsController::Instance()) {
        analytics->SendEvent(event, std::move(parameters));
    }
}

// Turns a negative amount into 0 before it is added to an unsigned total. A plain cast of -5 would
// give 18446744073709551611.
std::uint64_t Unsigned(std::int32_t amount) { return amount > 0 ? static_cast<std::uint64_t>(amount) : 0; }

}  // namespace

VLPlayerData& VLGalleryManager::Player() {
    if (!playerData) throw std::logic_error("VLGalleryManager has no player data");
    return *playerData;
}

bool VLGalleryManager::SavePostReward(std::optional<RewardType> type, bool isBoosted) {
    // Empty both when there is no type and when the type is no post reward; past the check below,
    // *type and *reward both hold a value.
    const std::optional<PostReward> reward = type ? PostReward::From(*type) : std::nullopt;
    if (!reward) {
        engine::Log::Error("A post of reward type " + (type ? PostReward::Name(*type) : std::string("none")) +
                           " pays nothing");
        // The amounts of the previous pay-out are still in the members at this point, so a caller
        // should not go on to PostRewardPopup after false.
        return false;
    }
    const RewardManager& rewards = RewardManager::Instance();
    // Kept in members for the popup that follows. The tutorial rule below replaces the follower
    // amount outright, so the same 100 is credited, reported and shown.
    creditAmount = rewards.GetGoldRewardForPost(*type);
    followerAmount = rewards.GetFollowersForPost(*type);
    // The guided first post always brings the player to the first level's start.
    if (!VLPlayerData::IsUploadFlowTutorialComplete() && !TutorialController::IsTutorialPaused()) followerAmount = 100;

    VLPlayerData& player = Player();
    player.follower(player.follower() + Unsigned(followerAmount));
    player.NormalCurrency(player.NormalCurrency() + creditAmount);
    // This method does not work out the premium amount; it adds whatever the member holds, and 0
    // leaves the balance as it is.
    player.PremiumCurrency(player.PremiumCurrency() + premiumCreditAmount);
    player.post(player.post() + 1);

    // Likes and comments come from the display record, which should therefore already hold this
    // post; with no record both are reported as 0.
    AnalyticsParameters parameters{
        {"type", PostReward::Name(*type)},
        {"likes", displayData ? displayData->TotalLikes : std::uint64_t{0}},
        {"comments", displayData ? displayData->TotalComments : std::uint64_t{0}},
        {"credit", creditAmount},
        {"followers", followerAmount},
        {"boost", isBoosted},
    };
    Send(ANALYTICS_EVENTS::POST_UPLOADED, std::move(parameters));

    // Each kind has its own counter beside the overall one raised above: freePost counts memes,
    // taskPost food, gamePost dress-up and verifiedShopPost travel. A paid travel post thus raises
    // post and verifiedShopPost by 1 each.
    switch (reward->kind) {
    case UserPostType::meme:
        Send(ANALYTICS_EVENTS::MEME_POST_UPLOADED);
        player.freePost(player.freePost() + 1);
        break;
    case UserPostType::food:
        Send(ANALYTICS_EVENTS::FOOD_POST_UPLOADED);
        player.taskPost(player.taskPost() + 1);
        // Called after taskPost has been raised and the player credited, so the listener sees the
        // new values.
        if (questRewarded) questRewarded();
        break;
    case UserPostType::dressup:
        Send(ANALYTICS_EVENTS::DRESS_POST_UPLOADED);
        player.gamePost(player.gamePost() + 1);
        break;
    case UserPostType::travel:
        Send(ANALYTICS_EVENTS::TRAVEL_POST_UPLOADED);
        player.verifiedShopPost(player.verifiedShopPost() + 1);
        break;
    }
    // Adds the tier itself and not 1: a post of tier 2 raises the count by 2, one of tier 0 leaves
    // it alone.
    if (reward->tier > 0) player.totalVerifiedComments(player.totalVerifiedComments() + reward->tier);
    return true;
}

void VLGalleryManager::PostRewardPopup() {
    platform::AudioManager::Current().PlaySound(PostRewardSound);
    // ShowRewardPopup reads the flag while it builds the popup, not when a button is pressed. It
    // can therefore be lowered as soon as the call returns, and a later boost popup makes no
    // offer.
    offeringBoost_ = true;
    if (premiumCreditAmount != 0) {
        RewardCompletedWithGoldPopup(followerAmount, premiumCreditAmount, creditAmount);
    } else {
        RewardCompletedWithoutGoldPopup(followerAmount, creditAmount);
    }
    offeringBoost_ = false;
    if (refreshGallery) refreshGallery();
}

// A boost is no new post: the post counters stay as they are and only followers and coins are
// credited. The followers already earned go to RewardManager as an input to the extra amount.
void VLGalleryManager::BoostRewardPopup(UserPostType postType, std::int32_t followersFromPost,
                                        std::int32_t verifiedCommentsCount) {
    const RewardManager& rewards = RewardManager::Instance();
    const std::int32_t credit = rewards.GetBoostedGoldRewardForPost(postType, verifiedCommentsCount);
    const std::int32_t followers = rewards.GetBoostedFollowersForPost(postType, verifiedCommentsCount, followersFromPost);
    VLPlayerData& player = Player();
    player.follower(player.follower() + Unsigned(followers));
    player.NormalCurrency(player.NormalCurrency() + credit);
    RewardCompletedWithoutGoldPopup(followers, credit);
    if (refreshGallery) refreshGallery();
}

// Reports and shows amounts that must already be credited; nothing is paid here. The parameters
// run followers, premium, credit but the rows show credit before premium, and as all three have
// the same type a swapped call would still compile.
void VLGalleryManager::RewardCompletedWithGoldPopup(std::int32_t followers, std::int32_t premium,
                                                    std::int32_t credit) {
    QAnalyticsController::SendResourceEvent(RESOURCE_FLOW_TYPE::SOURCE, "VelloraMoney", static_cast<float>(premium),
                                            "reward", "post_upload_reward");
    QAnalyticsController::SendResourceEvent(RESOURCE_FLOW_TYPE::SOURCE, "VelloraCoin", static_cast<float>(credit),
                                            "reward", "post_upload_reward");
    ShowRewardPopup(2, {Row(followers, "Followers"), Row(credit, "Vellora Coin"), Row(premium, "Vellora Money")});
}

void VLGalleryManager::RewardCompletedWithoutGoldPopup(std::int32_t followers, std::int32_t credit) {
    QAnalyticsController::SendResourceEvent(RESOURCE_FLOW_TYPE::SOURCE, "VelloraCoin", static_cast<float>(credit),
                                            "reward", "post_upload_reward");
    ShowRewardPopup(1, {Row(followers, "Followers"), Row(credit, "Vellora Coin")});
}

void VLGalleryManager::ShowRewardPopup(std::size_t index, const std::vector<std::string>& labels) {
    platform::Popup* popup = nullptr;
    engine::Ref<platform::Popup> made;
    // The list size is checked first, so a list of two names has no entry 2 and takes the same
    // path as a popup that could not be made.
    if (iWNavigationSystem && index < iWNavigationSystem->popUpName.size()) {
        made = platform::Views::Current().GetPopup(iWNavigationSystem->popUpName[index]);
        popup = made.Get();
    }
    if (!popup) {
        engine::Log::Error("Popup not exist!");
        RewardButtonPressed();
        return;
    }
    popup->SetLabels(labels);
    engine::Ref<VLGalleryManager> self(this);
    // Hides the popup before the level check runs, so that whatever the check shows does not meet
    // this popup still open. The manager is tested because the press comes later.
    auto close = [popup, self] {
        popup->Hide();
        if (self) self->RewardButtonPressed();
    };
    const OpenMediationSO* ads = OpenMediationSO::Instance();
    // Decided once, as the popup is built; a video that becomes ready while it is open does not
    // add the offer.
    const bool offer = offeringBoost_ && boostOffer && ads && ads->IsRewardedVideoReady();
    std::vector<platform::Popup::Action> actions{engine::Guard(*popup, close)};
    if (offer) {
        // Closes first, so the level check runs before the boost starts. The boost is copied into
        // the action, so a later change of boostOffer does not affect this popup.
        actions.push_back(engine::Guard(*popup, [close, boost = boostOffer] {
            close();
            boost();
        }));
    }
    // Buttons count from 0, so this is the second one, matching the second action. It is switched
    // off as well as on, and a template without it is accepted.
    if (engine::Button* boostButton = popup->Button(1)) boostButton->GetNode().SetActive(offer);
    popup->SetButtonActions(std::move(actions));
    popup->Show();
}

void VLGalleryManager::RewardButtonPressed() {
    // Calling an empty std::function would throw, so an unset check is passed over.
    if (checkLevel) checkLevel();
}

}  // namespace vellora
