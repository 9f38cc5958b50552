/*
 * Checks the rules behind notification rows and popups with tables of inputs and expected results:
 * age to text, text to row look, reward text to amount, and property text to avatar icon. The
 * functions are called directly and get what they need as arguments, the current time included, so
 * no scene, service or real clock is involved. Many cases sit on both sides of a limit, where an
 * error of one would show.
 */
#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "account/profile/VLAvatarIconData.h"
#include "platform/socialservice/SocialTypes.h"
#include "social/notifications/NotificationController.h"
#include "social/notifications/NotificationItemManager.h"

namespace vellora {
namespace {

constexpr std::int64_t Now = 1'800'000'000;
constexpr std::int64_t Day = 86'400;

// Minutes, hours and days are cut down, so 119 s is still 1 minute. Weeks are rounded up from
// whole days: 7 days give 1, 8 days give 2 and 29 days give 5. From 31 days on, or a whole day
// ahead of now, there is no text at all, which is nullopt and not an empty string.
TEST(NotificationRules, RelativeTimesAtEveryBoundary) {
    const struct {
        std::int64_t secondsAgo;
        std::optional<std::string> text;
    } cases[] = {
        {-Day, std::nullopt},  // a whole day ahead
        {-Day + 1, "just now"},
        {0, "just now"},
        {59, "just now"},
        {60, "1 minute ago"},
        {119, "1 minute ago"},
        {120, "2 minutes ago"},
        {3599, "59 minutes ago"},
        {3600, "1 hour ago"},
        {7199, "1 hour ago"},
        {7200, "2 hours ago"},
        {Day - 1, "23 hours ago"},
        {Day, "yesterday"},
        {2 * Day - 1, "yesterday"},
        {2 * Day, "2 days ago"},
        {6 * Day, "6 days ago"},
        {7 * Day, "1 weeks ago"},
        {8 * Day, "2 weeks ago"},
        {14 * Day, "2 weeks ago"},
        {15 * Day, "3 weeks ago"},
        {29 * Day, "5 weeks ago"},
        {31 * Day - 1, "5 weeks ago"},
        {31 * Day, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NotificationController::GetPrettyDate(Now - c.secondsAgo, Now), c.text) << c.secondsAgo << " s ago";
    }
}

// The order of the checks matters when a text fits several looks: "friend" wins over "reward", and
// "reward" wins over "upload ready". Matching is case-sensitive, and a text without a match, the
// empty one included, is Basic.
TEST(NotificationRules, LookByText) {
    using Look = NotificationItemManager::Look;
    const struct {
        const char* text;
        Look look;
    } cases[] = {
        {"Ana liked your post", Look::Basic},
        {"Ana tagged you in a post", Look::Basic},
        {"Ana commented on your post", Look::Basic},
        {"Ana liked your reward post", Look::Basic},  // the earlier words win over "reward"
        {"Ana added you as a friend", Look::Basic},
        {"A reward for you", Look::Special},
        {"Your friend sent a reward", Look::Basic},
        {"Your upload ready to collect", Look::Upload},
        {"reward: upload ready", Look::Special},
        {"Ana Liked your post", Look::Basic},  // other case: no word matches, so the default look
        {"Your Reward", Look::Basic},
        {"Upload Ready", Look::Basic},
        {"", Look::Basic},
    };
    for (const auto& c : cases) EXPECT_EQ(NotificationItemManager::LookOf(c.text), c.look) << c.text;
}

// The whole text has to be a number: a trailing letter, a leading space or a fraction makes it 0.
// Values above the 32-bit maximum are held at 2147483647, even those too long for 64 bits, and
// negative ones of any length count as 0.
TEST(NotificationRules, RewardAmountsCountOnlyWholeNonNegativeNumbers) {
    const struct {
        const char* text;
        std::int32_t amount;
    } cases[] = {
        {"100", 100},  {"0", 0},       {"-5", 0},   {"1.5", 0},        {"12abc", 0}, {" 7", 0},
        {"", 0},       {"2147483647", 2147483647},  {"2147483648", 2147483647},    {"99999999999999999999", 2147483647},
        {"-99999999999999999999", 0},
    };
    for (const auto& c : cases) {
        platform::NotificationAction action{"reward", {{"credit", c.text}}};
        EXPECT_EQ(NotificationController::RewardAmount(action, "credit"), c.amount) << '"' << c.text << '"';
    }
    // An absent key pays nothing, just like an unreadable amount.
    EXPECT_EQ(NotificationController::RewardAmount({"reward", {}}, "premiumCredit"), 0);
}

// Three icons make 0 to 2 the valid indexes, so "3" is one past the end and falls back to icon 0,
// as do empty, negative and non-integer texts.
TEST(NotificationRules, AvatarOfAPropertyValue) {
    VLAvatarIconData icons;
    icons.avatarSprite = {"Icon0", "Icon1", "Icon2"};
    const struct {
        const char* value;
        const char* sprite;
    } cases[] = {{"2", "Icon2"}, {"", "Icon0"}, {"x", "Icon0"}, {"-1", "Icon0"}, {"3", "Icon0"}, {"1.0", "Icon0"}};
    for (const auto& c : cases) EXPECT_EQ(NotificationController::AvatarSprite(&icons, c.value), c.sprite) << c.value;
    // With a single icon left, "1" is out of range too: the limit is the size of the table passed
    // in, not a fixed number.
    icons.avatarSprite = {"Only"};
    EXPECT_EQ(NotificationController::AvatarSprite(&icons, "1"), "Only");
}

}  // namespace
}  // namespace vellora
