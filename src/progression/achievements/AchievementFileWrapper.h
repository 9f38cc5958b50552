#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace vellora {

// Which qualifiers of an achievement count.
enum class AchievementType : std::int32_t { Login = 0, MiniGames = 1, Invite = 2, Social = 3, Level = 4, Misc = 5, Complex = 99 };

// The conditions of an achievement. A count left at NotSet is no condition.
struct AchievementQualifiers {
    static constexpr std::uint32_t NotSet = std::numeric_limits<std::uint32_t>::max();

    std::uint32_t post_count = NotSet;
    std::uint32_t comments_received_count = NotSet;
    std::uint32_t comments_posted_count = NotSet;
    std::uint32_t verified_comments_count = NotSet;
    std::uint32_t total_uploads_boosted = NotSet;
    std::uint32_t post_tag_count = NotSet;
    std::uint32_t likes_count = NotSet;
    std::uint32_t posts_liked_count = NotSet;
    std::uint32_t comment_tag_count = NotSet;
    std::uint32_t invites_count = NotSet;
    std::uint32_t followers_count = NotSet;
    std::uint32_t login_count = NotSet;
    // Unix seconds in decimal; empty: no condition.
    std::string special_login_date;
    std::string login_before_date;
    std::uint32_t friends_count = NotSet;
    std::uint32_t avatar_change_count = NotSet;
    std::uint32_t food_post_count = NotSet;
    std::uint32_t travel_post_count = NotSet;
    std::uint32_t meme_post_count = NotSet;
    std::uint32_t dressup_post_count = NotSet;
    std::uint32_t iap_count = NotSet;
    bool is_verified = false;
    std::uint32_t user_level = NotSet;

    bool operator==(const AchievementQualifiers&) const = default;
};

// One achievement as the remote configuration defines it.
struct UserAchievement {
    std::int32_t ID = 0;
    std::string name;
    std::string description;
    std::int32_t image = 0;
    std::string date;
    bool isActive = false;
    bool isBadge = false;
    AchievementQualifiers qualifiers;
    std::int32_t type = 0;
    std::uint32_t rewardGold = 0;
    std::uint32_t rewardSilver = 0;
    std::uint32_t rewardFollowers = 0;
    std::uint32_t rewardLevel = 0;

    bool operator==(const UserAchievement&) const = default;
};

// The achievements file: its version and the definitions.
struct AchievementFileWrapper {
    // A larger value is refused unread.
    static constexpr std::size_t MaxBytes = 256 * 1024;

    std::int32_t achievement_version = 0;
    std::string last_updated;
    std::int32_t achievement_count = 0;
    std::vector<UserAchievement> achievements;

    bool operator==(const AchievementFileWrapper&) const = default;

    // The file in `json`. Members left out keep their defaults and unknown ones are skipped; a text over
    // MaxBytes, one that is no JSON object, or a member of the wrong type or range refuses the whole file:
    // nothing, with the fault in `error`.
    static std::optional<AchievementFileWrapper> Parse(const std::string& json, std::string& error);
    std::string ToJson() const;
};

}  // namespace vellora
