#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/render/Pixels.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "posting/queue/WaitTimeStruct.h"
#include "progression/rewards/RewardType.h"

namespace vellora {

class DisplayTime;
class TimeController;

// Referral invites: the player invites friends through the invite view and earns a verified travel upload for
// each tier of players who joined through the invites since the last reset (3, 5, 10 and 15). The count
// starts again when all four tiers are claimed and at the end of each refresh period of timer 0. Counters and
// tiers live in the stored settings.
//
// The number of referred players comes from the social service later than it is asked for: until the first
// answer the local count stands in (and resets wait); each answer, with all its pages, is kept and the tiers
// are worked out again.
class InviteManager : public engine::Component {
public:
    enum class ReferralRewardStatus { NotReady = 0, Ready = 1, Used = 2 };

    static constexpr int TierCount = 4;
    static constexpr std::array<int, TierCount> Thresholds{3, 5, 10, 15};
    static constexpr std::array<RewardType, TierCount> Rewards{RewardType::TravelV1, RewardType::TravelV2,
                                                               RewardType::TravelV3, RewardType::TravelV4};
    static constexpr const char* PopupName = "InviteFriendsPopUp";
    static constexpr const char* AmountFormat = "{0}/{1} Invites Sent";
    static constexpr int TimerId = 0;

    static inline engine::Ref<InviteManager> Instance;

    InviteManager() { Instance = this; }

    engine::Ref<DisplayTime> InvitePopupDisplayTime;
    engine::Ref<TimeController> TimeManager;
    engine::Ref<engine::Slider> InviteBar;
    engine::Ref<engine::Text> InviteAmountText;
    WaitTimeStruct refreshTime;
    // Grants a claimed tier's verified travel upload the way a bought one is given; false when it cannot be
    // given now (the claim then stays open).
    std::function<bool(RewardType)> grantUpload;
    // Raised whenever a count or a tier changed, so that what shows them can redraw.
    engine::Event<> Changed;

    void Display();
    void ShowGetSocialNative();
    // The same with `inviteImage` attached, as a shared picture; a sent one is also told as a shared picture.
    // When the picture cannot be kept for the view (logged), nothing opens.
    void ShowGetSocialNavtiveWithImage(const engine::Pixels& inviteImage);
    void AddInvite(int invites);
    // Claims tier `id`: only a ready tier, and only when its upload could be given.
    void RewardPlayer(int id);
    void ResetTimer();
    void CalculateReferral();
    void ResetReferral();
    // The referred players as last answered, -1 before any answer; asks the service again.
    int GetReferredCount();
    void SetupInviteBar();

    static ReferralRewardStatus GetRewardStatus(int rewardId);
    static void SetReward(int rewardId, ReferralRewardStatus status);
    static bool IsRewardAvailable(int rewardId);
    static bool AllUsed();

    static int LocalInvitesCount();
    static void LocalInvitesCount(int value);
    static int InvitesCount();
    static int NewReferralPosition();
    static void NewReferralPosition(int value);

    void TimeCompleted(int id);
    void ShowRemainingTime(int id, std::uint64_t startTime, std::uint64_t waitTime);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Opens the invite view, with the picture file `imageFile` when it is not empty.
    void OpenInviteView(const std::string& imageFile);
    // The tiers from the count `r` (the referred count, or the local one while there is none).
    void Evaluate(int r, bool counted);
    // Asks for the referred players, page by page, unless a count is under way.
    void RequestReferredCount();
    void CountPage(const std::string& cursor, int counted, std::uint64_t request);
    void CreateTimer(std::uint64_t startTime);
    // The bar and its text from the counts at hand.
    void ShowBar();

    int referredCount_ = -1;
    bool counting_ = false;
    std::uint64_t request_ = 0;
    engine::Subscription completed_;
    engine::Subscription progress_;
};

}  // namespace vellora
