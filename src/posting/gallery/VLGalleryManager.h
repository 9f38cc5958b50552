#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/save/VLPlayerData.h"
#include "engine/Component.h"
#include "posting/gallery/VLDisplayImageData.h"
#include "posting/records/UserPostType.h"
#include "progression/rewards/RewardManager.h"
#include "progression/rewards/RewardType.h"
#include "shell/navigation/VLNavigationSystem.h"

namespace vellora {

// The bookkeeping of a collected post while the reward screen plays it: credits its coins and followers, counts
// it by kind, reports it to analytics, and at the end shows the reward popup of what it earned (or, after a
// boost, pays and shows the boost's extra). The popup's button lets the level-up check run; it runs too when
// the popup template is missing, so that a collect always ends in that check.
class VLGalleryManager : public engine::Component {
public:
    // Followers and coins of the last pay-out, for its popup.
    std::int32_t followerAmount = 0;
    std::int32_t creditAmount = 0;
    // Premium currency added to every pay-out; with any other value than 0 the popup of three rows is used.
    std::int32_t premiumCreditAmount = 0;

    engine::Ref<VLPlayerData> playerData;
    engine::Ref<VLDisplayImageData> displayData;
    // The popup templates: entry 1 the reward popup of two rows, entry 2 the one of three.
    engine::Ref<VLNavigationSystem> iWNavigationSystem;
    // What the neighbours do when a food post is paid (the quests mark their quest rewarded), when a popup's
    // button is pressed (the level-up check) and after each popup (the upload boards refresh). Each optional.
    std::function<void()> questRewarded;
    std::function<void()> checkLevel;
    std::function<void()> refreshGallery;
    // The boost the reward popup of a pay-out offers beside its own button (the reward screen's rewarded-video
    // boost); offered only while a rewarded video is ready, and never with a boost's popup.
    std::function<void()> boostOffer;

    // Pays a collected post of reward type `type`. A type that is no post reward (none, NoReward, a damaged
    // number) pays nothing and is logged; the result says whether it was paid.
    bool SavePostReward(std::optional<RewardType> type, bool isBoosted);
    // The reward popup of the last pay-out.
    void PostRewardPopup();
    // Pays the extra coins and followers of a boost of a post of that kind and tier, and shows them.
    void BoostRewardPopup(UserPostType postType, std::int32_t followersFromPost, std::int32_t verifiedCommentsCount);
    void RewardCompletedWithGoldPopup(std::int32_t followers, std::int32_t premium, std::int32_t credit);
    void RewardCompletedWithoutGoldPopup(std::int32_t followers, std::int32_t credit);
    // The popups' button.
    void RewardButtonPressed();

private:
    // Shows popup template popUpName[index] with `labels`, its button and, for a pay-out, the boost offer as its
    // second button; when there is none it is logged and the level-up check runs at once.
    void ShowRewardPopup(std::size_t index, const std::vector<std::string>& labels);
    VLPlayerData& Player();

    // The popup being shown is a pay-out's, which may offer the boost.
    bool offeringBoost_ = false;
};

}  // namespace vellora
