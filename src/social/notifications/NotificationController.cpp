/*
 * Receives the social service's notifications and carries out their actions. Start registers the
 * listener; Received then raises NewNotificationReceived and shows the popup, which is drawn at
 * once and again when the sender's avatar arrives. HandleNotificationAction runs separately, on a
 * tap: it chooses by action type and then reports the result to the service. Rewards pass through
 * PayReward, which keeps its record of paid ids in the stored settings. The static helpers turn
 * times, amounts and avatar values into something to show or add.
 */
#include "social/notifications/NotificationController.h"

#include <charconv>
#include <limits>
#include <memory>
#include <vector>

#include "account/profile/VLAvatarIconData.h"
#include "core/save/VLPlayerData.h"
#include "core/services/GetSocialManager.h"
#include "core/util/StringUtility.h"
#include "engine/Clock.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "platform/settings/Settings.h"
#include "platform/socialservice/SocialService.h"
#include "platform/views/Popup.h"
#include "platform/views/Views.h"
#include "shell/bars/VLTopPanel.h"
#include "shell/navigation/VLNavigationSystem.h"
#include "social/feed/FeedPostManager.h"
#include "social/profile/ViewUserProfile.h"

namespace vellora {

namespace {

using PanelType = VLNavigationSystem::PanelType;

constexpr std::int64_t SecondsPerDay = 86'400;

void ShowPanel(PanelType panel) {
    if (VLNavigationSystem* navigation = VLNavigationSystem::Instance()) navigation->ShowPanel(panel);
}

// A missing key and an empty value look the same to the caller.
std::string DataValue(const platform::NotificationAction& action, const std::string& key) {
    const auto found = action.data.find(key);
    return found == action.data.end() ? std::string() : found->second;
}

// The sum, held at the 32-bit limits.
std::int32_t Add(std::int32_t balance, std::int32_t amount) {
    // Added in 64 bits so that the sum itself cannot overflow: 2,147,483,600 + 100 is held at
    // 2,147,483,647. The lower limit needs no test because RewardAmount gives no negative amounts.
    const std::int64_t sum = static_cast<std::int64_t>(balance) + amount;
    if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(sum);
}

}  // namespace

void NotificationController::Start() {
    platform::SocialService* service = GetSocialManager::Instance().Service();
    if (!service) {
        engine::Log::Warning("No social service: notifications are not received");
        return;
    }
    service->SetNotificationListener(
        engine::Guard(*this, [this](const platform::SocialNotification& notification) { Received(notification); }));
}

// Replaces the listener with an empty one, so the service keeps no callback into this object.
void NotificationController::OnDestroy() {
    if (platform::SocialService* service = GetSocialManager::Instance().Service()) {
        service->SetNotificationListener({});
    }
}

void NotificationController::Received(const platform::SocialNotification& notification) {
    engine::Log::Debug("Notification received: " + notification.text);
    NewNotificationReceived.Invoke(notification);
    ShowNotificationPopup(notification);
}

// Shows the text without waiting for the avatar, which needs a request of its own. If no popup can
// be had, the notification is not announced.
void NotificationController::ShowNotificationPopup(const platform::SocialNotification& notification) {
    engine::Ref<platform::Popup> made = platform::Views::Current().GetPopup(PopupName);
    platform::Popup* popup = made.Get();
    if (!popup) return;
    // The text names the sender, another player: it must not bring markup of its own.
    const std::vector<std::string> labels{StringUtility::EscapeRichText(notification.text),
                                          GetPrettyDate(notification.createdAt).value_or("")};
    popup->SetLabels(labels);
    // Once the player closed it, a late avatar must not bring it back (it may still be fading out then).
    auto closed = std::make_shared<bool>(false);
    // The flag is shared, so the copies of this lambda in the two button actions and the avatar
    // callback all look at the same one.
    auto close = [made, closed] {
        *closed = true;
        if (made) made->Hide();
    };
    // "Open" closes the popup too, also once the avatar has come.
    const std::vector<platform::Popup::Action> actions{[close] {
                                                           close();
                                                           ShowPanel(PanelType::NotificationPanel);
                                                       },
                                                       close};
    popup->SetButtonActions(actions);
    popup->Show();
    // Copied to a local so that the callback below does not need the controller. The icon table
    // must still exist when the avatar arrives.
    const VLAvatarIconData* icons = avatarIcons;
    GetSocialManager::Instance().GetUserProperty(
        "avatar", notification.sender,
        [made, closed, actions, labels, icons](const std::string& value) {
            // Stops if the popup is gone or the player has already closed it. Otherwise it is set
            // up in full again from the captured copies, as the notification itself is held only
            // by reference.
            if (!made || *closed) return;
            made->SetImageFiles({AvatarSprite(icons, value)});
            made->SetLabels(labels);
            made->SetButtonActions(actions);
            made->Show();
        },
        {});
}

// A notification without an action gets an empty type, which matches no branch, so it is simply
// marked as read. Inside the branches the type is not empty, so the action can be dereferenced.
void NotificationController::HandleNotificationAction(const platform::SocialNotification& notification) {
    const std::string type = notification.action ? notification.action->type : std::string();
    bool consumed = false;
    if (type == "open_activity") {
        const std::string activityId = DataValue(*notification.action, "$activity_id");
        FeedPostManager* singlePost = FeedPostManager::Instance();
        if (activityId.empty()) {
            engine::Log::Warning("Notification " + notification.id + " names no activity");
        } else if (singlePost) {
            singlePost->SetupPost(activityId, PanelType::NotificationPanel);
            ShowPanel(PanelType::FeedSinglePostPanel);
        }
    } else if (type == "reward") {
        consumed = PayReward(notification);
    } else if (type == "open_profile") {
        const std::string userId = DataValue(*notification.action, "$user_id");
        if (userId.empty()) {
            engine::Log::Warning("Notification " + notification.id + " names no user");
        } else if (ViewUserProfile* profile = ViewUserProfile::Instance.Get()) {
            profile->InitUserProfile(userId);
        }
    } else if (type == "post_upload") {
        ShowPanel(PanelType::UploadPanel);
    }
    // Runs whichever branch was taken, also when an id was missing. The consumed flag is set only
    // by a reward for which PayReward returned true.
    GetSocialManager::Instance().SetNotificationAsRead({notification.id}, consumed, {}, {});
}

// The sender is checked before anything else, so a reward from another player neither pays nor
// leaves a mark in the settings.
bool NotificationController::PayReward(const platform::SocialNotification& notification) {
    if (notification.sender != SystemSender) {
        engine::Log::Warning("Reward of notification " + notification.id + " from " + notification.sender +
                             " is not paid: only the service sends rewards");
        return false;
    }
    // An earlier payment also returns true, so the caller reports the reward as consumed again,
    // which helps if the first report did not get through.
    if (notification.status == "consumed" || RewardPaid(notification.id)) return true;
    // The mark is set before the balances change, so that another call for the same id stops at
    // the check above.
    platform::Settings::Current().SetInt(PaidRewardKeyPrefix + notification.id, 1);
    if (playerData) {
        playerData->NormalCurrency(Add(playerData->NormalCurrency(), RewardAmount(*notification.action, "credit")));
        playerData->PremiumCurrency(
            Add(playerData->PremiumCurrency(), RewardAmount(*notification.action, "premiumCredit")));
    }
    if (VLTopPanel* topPanel = VLTopPanel::Instance()) topPanel->RefreshPanel(0.3f, 3.0f);
    return true;
}

bool NotificationController::RewardPaid(const std::string& notificationId) {
    return platform::Settings::Current().GetInt(PaidRewardKeyPrefix + notificationId, 0) != 0;
}

// Text that is not entirely a number counts 0: "12.5" stops at the point, and "+5" fails because
// from_chars takes no plus sign.
std::int32_t NotificationController::RewardAmount(const platform::NotificationAction& action, const std::string& key) {
    const std::string text = DataValue(action, key);
    if (text.empty()) return 0;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Too large even for 64 bits, such as "99999999999999999999", is held at the 32-bit maximum. A
    // negative number that large falls through to the next check and counts 0.
    if (error == std::errc::result_out_of_range && text[0] != '-') return std::numeric_limits<std::int32_t>::max();
    if (error != std::errc() || end != text.data() + text.size() || value < 0) {
        engine::Log::Warning("Reward amount \"" + key + "\" is no whole positive number; it counts 0");
        return 0;
    }
    // Catches what fits 64 bits but not 32, such as "3000000000".
    if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

// Without a table the result is an empty name. Partly numeric text such as "12abc" has already set
// index to 12, hence the reset to 0. The upper end is not checked here but left to Icon.
std::string NotificationController::AvatarSprite(const VLAvatarIconData* icons, const std::string& value) {
    if (!icons) return {};
    std::int32_t index = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), index);
    if (value.empty() || error != std::errc() || end != value.data() + value.size() || index < 0) index = 0;
    return icons->Icon(index);
}

std::optional<std::string> NotificationController::GetPrettyDate(std::int64_t createdAt) {
    // The clock gives milliseconds, while createdAt is in seconds.
    return GetPrettyDate(createdAt, engine::Clock::Current().UtcUnixMilliseconds() / 1000);
}

std::optional<std::string> NotificationController::GetPrettyDate(std::int64_t createdAt, std::int64_t now) {
    const std::int64_t seconds = now - createdAt;
    // Truncation lets a sender's clock run ahead: five hours in the future is -18,000 seconds,
    // which gives 0 days and reads "just now". A full day ahead gives -1 and no text.
    const std::int64_t days = seconds / SecondsPerDay;  // both truncated toward zero
    if (days > 30 || days < 0) return std::nullopt;
    if (days == 1) return "yesterday";
    if (days == 0) {
        // Each test relies on the ones before it. 119 seconds is "1 minute ago", 150 gives 150 /
        // 60 = 2 minutes, 7199 is still "1 hour ago" and 86,399 gives 23 hours.
        if (seconds <= 59) return "just now";
        if (seconds <= 119) return "1 minute ago";
        if (seconds < 3600) return std::to_string(seconds / 60) + " minutes ago";
        if (seconds <= 7199) return "1 hour ago";
        return std::to_string(seconds / 3600) + " hours ago";
    }
    if (days < 7) return std::to_string(days) + " days ago";
    // Weeks round up: 8 days give 14 / 7 = 2 and 30 days give 36 / 7 = 5.
    return std::to_string((days + 6) / 7) + " weeks ago";
}

}  // namespace vellora
