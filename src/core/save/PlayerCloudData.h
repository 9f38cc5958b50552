#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/DateTime.h"

namespace vellora {

// One of the player's best posts: the social service's activity id of the post and its likes. An empty id marks
// an empty slot.
struct BestShotPost {
    std::optional<std::string> id;
    std::uint32_t likes = 0;

    bool operator==(const BestShotPost&) const = default;
};

// An achievement matched but not yet shown to the player, with the moment it was matched (network time: decimal
// whole seconds since 1970-01-01 UTC).
struct AchievementInfo {
    std::int32_t id = 0;
    std::optional<std::string> date;

    bool operator==(const AchievementInfo&) const = default;
};

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

// A moment as the save file holds it: 100-ns ticks since 0001-01-01 00:00 and whether they count UTC, local wall
// time or neither.
struct SavedDateTime {
    static constexpr std::int64_t MaxTicks = engine::DateTime::MaxTicks;

    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    bool operator==(const SavedDateTime&) const = default;
};

// The saved player record: everything about the player that follows the player from device to device. Plain
// data; its fields, in this order, are the members of the save file. Every text may be absent (null), as may
// the collections, which a new record does not have.
struct PlayerCloudData {
    using Text = std::optional<std::string>;
    using IntList = std::optional<std::vector<std::int32_t>>;
    using DateMap = std::optional<std::map<std::int32_t, SavedDateTime>>;
    using AchievementList = std::optional<std::vector<AchievementInfo>>;
    using BestShotArray = std::optional<std::vector<BestShotPost>>;

    // A field of the record by name, for the codecs that go over all of them.
    struct Field {
        std::string_view name;
        std::variant<Text PlayerCloudData::*, std::uint32_t PlayerCloudData::*, std::int32_t PlayerCloudData::*,
                     bool PlayerCloudData::*, IntList PlayerCloudData::*, DateMap PlayerCloudData::*,
                     AchievementList PlayerCloudData::*, BestShotArray PlayerCloudData::*>
            member;
    };
    static constexpr std::size_t FieldCount = 68;
    // Every field in declaration order.
    static const std::array<Field, FieldCount>& Fields();

    Text playerName = "Guest";
    Text bio = "";
    std::uint32_t playerLastLevel = 1;
    Text username = "guest";
    std::uint32_t avatarNumber = 1;
    std::uint32_t gender = 0;
    IntList unlockedAchievements;
    DateMap achievementDates;
    AchievementList pendingAchievements;
    bool isVerified = false;
    Text lastLogin;
    Text firstLoginDate;
    std::int32_t totalDaysPlayed = 0;
    std::int32_t totalDailySessions = 0;
    bool isGenderSelectionTutorialComplete = false;
    bool isMiniGamesTutorialComplete = false;
    bool isFoodGameTutorialComplete = false;
    bool isDressupTutorialComplete = false;
    bool isTravelGameTutorialComplete = false;
    bool isMemeGameTutorialComplete = false;
    bool isFeedTutorialComplete = false;
    bool isUploadFlowTutorialComplete = false;
    bool isFeedbackTutorialComplete = false;
    bool isHomeTutorialComplete = false;
    std::uint32_t followers = 0;
    std::uint32_t totalLikes = 0;
    std::uint32_t totalCommentsReceived = 0;
    std::uint32_t totalUploadsBoosted = 0;
    std::uint32_t maximumComments = 0;
    std::uint32_t maximumLikes = 0;
    std::uint32_t totalVerifiedComments = 0;
    std::uint32_t commentTagCount = 6;
    std::uint32_t postTagCount = 3;
    std::uint32_t friendsCount = 0;
    std::uint32_t totalPostsLikedByUser = 0;
    std::uint32_t totalCommentsPosted = 0;
    std::uint32_t freePost = 0;
    std::uint32_t taskPost = 0;
    std::uint32_t gamePost = 0;
    std::uint32_t verifiedShopPost = 0;
    std::uint32_t post = 0;
    // Carried but never written: the per-kind counts live in taskPost, freePost, gamePost and verifiedShopPost,
    // and the feedback-flow tutorial flag in isUploadFlowTutorialComplete.
    std::uint32_t foodPostCount = 0;
    std::uint32_t memePostCount = 0;
    std::uint32_t dressupPostCount = 0;
    std::uint32_t travelPostCount = 0;
    std::uint32_t totalUsersTaggedOnComments = 0;
    std::uint32_t totalUsersTaggedOnPosts = 0;
    BestShotArray bestShots;
    // The balances are unsigned in the file, but the game hands them out as signed 32-bit values: a balance
    // below zero is held as its two's-complement bit pattern.
    std::uint32_t credit = 700;
    std::uint32_t premiumCredit = 50;
    std::uint32_t totalOnePieceCount = 0;
    std::uint32_t totalTopCount = 0;
    std::uint32_t totalBottomCount = 0;
    std::uint32_t totalHairStyleCount = 0;
    std::uint32_t totalShoesCount = 0;
    std::uint32_t totalAccesoriesCount = 0;
    std::int32_t storyProgress = 0;
    std::uint32_t isSarcasmMessageShown = 0;
    std::uint32_t isSarcasmModeEnabled = 0;
    std::uint32_t avatarChangeCount = 0;
    std::uint32_t inAppPurchasesCount = 0;
    std::uint32_t loginCount = 0;
    std::uint32_t successfulInvites = 0;
    bool gameTunePrivacyConsent = true;
    bool privacyConsentShown = false;
    bool showNotifications = true;
    bool collectUserAnalytics = true;
    bool collectAdsAnalytics = true;

    bool operator==(const PlayerCloudData&) const = default;
};

}  // namespace vellora
