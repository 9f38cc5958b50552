#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/save/PlayerCloudData.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace vellora {

// The one door through which screens and services read and change the player's state. It keeps nothing of the
// player's itself: every property reads or writes a field of the record in use (PlayerRecord), and every write
// marks that record for the next save. What it adds is announcement: the setters of what screens show raise a
// change event after the write, and coins, premium currency and followers also raise OnPlayerDataUpdated and
// report the new total to analytics. No setter compares old and new values: writing an unchanged value writes
// and announces it again.
//
// Each property is a getter `Name()` and a setter `Name(value)`. The static ones can be reached without the
// object and raise nothing. One VLPlayerData is shared by the whole game; it is usable from the start, before
// the first load of the record (writes made then go into the starting record).
//
// The record keeps every counter in 32 bits. Signed properties over unsigned fields pass the bit pattern
// unchanged both ways (a negative balance reads back as the same negative value). The 64-bit counts are
// clamped to the largest 32-bit count when written, and their event and analytics carry the count as stored:
// wrapping would make a player with many followers fall back to level 1.
//
// Main thread only; events are raised synchronously inside the setter.
class VLPlayerData : public engine::Object {
public:
    enum class Gender : std::int32_t { Male = 0, Female = 1 };

    // The least followers of levels 2 to 15, then a last threshold that never changes the level.
    static constexpr std::array<std::int32_t, 15> followersRequired{
        3000,    10000,   15000,    30000,    50000,    100000,   200000,    500000,
        1000000, 2000000, 5000000,  10000000, 20000000, 50000000, 100000000,
    };

    VLPlayerData() = default;
    VLPlayerData(const VLPlayerData&) = delete;
    VLPlayerData& operator=(const VLPlayerData&) = delete;

    engine::Event<> OnPlayerDataUpdated;
    engine::Event<std::int32_t> PremiumCreditAmountChanged;
    engine::Event<std::int32_t> CreditAmountChanged;
    engine::Event<std::uint64_t> FollowerAmount;
    engine::Event<std::int32_t> PostCountChanged;
    engine::Event<const std::string&> BioChanged;
    engine::Event<std::int32_t> AvatarChanged;
    engine::Event<const std::string&> UsernameChanged;
    engine::Event<> LikesCountChanged;
    engine::Event<> TaggedFriendOnPostEvent;
    engine::Event<> TaggedFriendOnCommentEvent;
    engine::Event<> InvitedFriend;
    engine::Event<bool> VerificationToggled;
    engine::Event<> UserLikedPost;
    engine::Event<> CommentsCountChanged;
    engine::Event<> FriendsCountChanged;
    engine::Event<> PostedComment;
    engine::Event<> UploadBoosted;
    engine::Event<std::int32_t> PlayerLevelChanged;

    // Profile and identity. An absent text reads as empty.
    static std::string playerName();
    static void playerName(std::string value);
    std::string username() const;
    void username(std::string value);
    std::string bio() const;
    void bio(std::string value);
    std::int32_t AvatarNumber() const;
    // Also counts the change in AvatarChangeCount, even when the index is the same.
    void AvatarNumber(std::int32_t value);
    static Gender gender();
    static void gender(Gender value);
    bool IsVerified() const;
    void IsVerified(bool value);
    // Network timestamps: decimal whole seconds since 1970-01-01 UTC.
    std::string LastLogin() const;
    void LastLogin(std::string value);
    std::string FirstLoginDate() const;
    void FirstLoginDate(std::string value);

    // Currencies, followers and level.
    std::int32_t NormalCurrency() const;
    void NormalCurrency(std::int32_t value);
    std::int32_t PremiumCurrency() const;
    void PremiumCurrency(std::int32_t value);
    std::uint64_t follower() const;
    void follower(std::uint64_t value);
    // The level the level-up logic last announced; GetPlayerLevel is the level the followers give now.
    std::int32_t PlayerLastLevel() const;
    void PlayerLastLevel(std::int32_t value);

    // Post counters. Each per-kind count has two names over one field: writing one changes the other.
    std::int32_t post() const;
    void post(std::int32_t value);
    std::int32_t freePost() const;
    void freePost(std::int32_t value);
    std::uint32_t MemePostCount() const;
    void MemePostCount(std::uint32_t value);
    std::int32_t taskPost() const;
    void taskPost(std::int32_t value);
    std::uint32_t FoodPostCount() const;
    void FoodPostCount(std::uint32_t value);
    std::int32_t gamePost() const;
    void gamePost(std::int32_t value);
    std::uint32_t DressupPostCount() const;
    void DressupPostCount(std::uint32_t value);
    std::int32_t verifiedShopPost() const;
    void verifiedShopPost(std::int32_t value);
    std::uint32_t TravelPostCount() const;
    void TravelPostCount(std::uint32_t value);

    // Social and reward counters.
    std::uint64_t TotalLikesReceived() const;
    void TotalLikesReceived(std::uint64_t value);
    std::uint64_t TotalCommentsReceived() const;
    void TotalCommentsReceived(std::uint64_t value);
    std::uint64_t totalUploadsBoosted() const;
    void totalUploadsBoosted(std::uint64_t value);
    std::uint64_t maximumComments() const;
    void maximumComments(std::uint64_t value);
    std::uint64_t maximumLikes() const;
    void maximumLikes(std::uint64_t value);
    std::int32_t totalVerifiedComments() const;
    void totalVerifiedComments(std::int32_t value);
    static std::int32_t CommentTagCount();
    static void CommentTagCount(std::int32_t value);
    static std::int32_t PostTagCount();
    static void PostTagCount(std::int32_t value);
    std::uint32_t FriendsCount() const;
    void FriendsCount(std::uint32_t value);
    std::uint32_t TotalUsersTaggedOnComments() const;
    void TotalUsersTaggedOnComments(std::uint32_t value);
    std::uint32_t TotalUsersTaggedOnPost() const;
    void TotalUsersTaggedOnPost(std::uint32_t value);
    std::uint32_t SuccessfulInvites() const;
    void SuccessfulInvites(std::uint32_t value);
    std::uint32_t TotalPostsLikedByUsers() const;
    void TotalPostsLikedByUsers(std::uint32_t value);
    std::uint32_t TotalCommentsPosted() const;
    void TotalCommentsPosted(std::uint32_t value);
    std::uint32_t AvatarChangeCount() const;
    void AvatarChangeCount(std::uint32_t value);
    std::uint32_t IAPCount() const;
    void IAPCount(std::uint32_t value);
    std::uint32_t LoginCount() const;
    void LoginCount(std::uint32_t value);

    // Wardrobe statistics, story and comment modes (the two sarcasm values are 0 or 1).
    std::int32_t totalOnePieceCount() const;
    void totalOnePieceCount(std::int32_t value);
    std::int32_t totalTopCount() const;
    void totalTopCount(std::int32_t value);
    std::int32_t totalBottomCount() const;
    void totalBottomCount(std::int32_t value);
    std::int32_t totalHairstyleCount() const;
    void totalHairstyleCount(std::int32_t value);
    std::int32_t totalShoesCount() const;
    void totalShoesCount(std::int32_t value);
    std::int32_t totalAccessoriesCount() const;
    void totalAccessoriesCount(std::int32_t value);
    std::int32_t StoryProgress() const;
    void StoryProgress(std::int32_t value);
    static std::int32_t isSarcasmMessageShown();
    static void isSarcasmMessageShown(std::int32_t value);
    static std::int32_t isSarcasmModeEnabled();
    static void isSarcasmModeEnabled(std::int32_t value);

    // Achievements and best shots, absent until first set. The getters are read-only views of the record's
    // collections: a change is made on a copy and stored through the setter, so that it is always saved.
    const PlayerCloudData::IntList& UnlockedAchievements() const;
    void UnlockedAchievements(PlayerCloudData::IntList value);
    const PlayerCloudData::AchievementList& PendingAchievements() const;
    void PendingAchievements(PlayerCloudData::AchievementList value);
    const PlayerCloudData::DateMap& AchievementDate() const;
    void AchievementDate(PlayerCloudData::DateMap value);
    const PlayerCloudData::BestShotArray& BestShots() const;
    void BestShots(PlayerCloudData::BestShotArray value);

    // Consent and notifications.
    bool GameTunePrivacyConsent() const;
    void GameTunePrivacyConsent(bool value);
    bool PrivacyConsentShown() const;
    void PrivacyConsentShown(bool value);
    bool ShowNotification() const;
    void ShowNotification(bool value);
    bool CollectUserAnalytics() const;
    void CollectUserAnalytics(bool value);
    bool CollectAdsAnalytics() const;
    void CollectAdsAnalytics(bool value);

    // Tutorial flags. The upload-flow and feedback-flow tutorials share one flag: completing either marks both.
    static bool IsDressupTutorialComplete();
    static void IsDressupTutorialComplete(bool value);
    static bool IsMemeTutorialComplete();
    static void IsMemeTutorialComplete(bool value);
    static bool IsFoodTutorialComplete();
    static void IsFoodTutorialComplete(bool value);
    static bool IsTravelTutorialComplete();
    static void IsTravelTutorialComplete(bool value);
    static bool IsHomeTutorialComplete();
    static void IsHomeTutorialComplete(bool value);
    static bool IsUploadFlowTutorialComplete();
    static void IsUploadFlowTutorialComplete(bool value);
    static bool IsFeedbackFlowTutorialComplete();
    static void IsFeedbackFlowTutorialComplete(bool value);

    // The level the current follower count gives: 1 below the first threshold, one more for each threshold
    // reached, at most 15.
    static std::int32_t GetPlayerLevel();
};

}  // namespace vellora
