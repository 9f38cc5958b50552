/*
 * Binds one list row to a notification. The wording of the text picks one of three looks, whose
 * part of the row is shown and filled, and whose button then passes the notification to the
 * NotificationController. The setup methods clear the button's old listeners, so they must run
 * before the new one is added. notificationId_ remembers the current binding, because a row can be
 * bound again while an avatar request is still under way.
 */
#include "social/notifications/NotificationItemManager.h"

#include <charconv>
#include <ctime>
#include <exception>

#include "core/services/GetSocialManager.h"
#include "core/util/StringUtility.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "social/notifications/NotificationController.h"

namespace vellora {

namespace {

// The search is case-sensitive and also matches inside longer words.
bool Contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

// "dd MM yyyy" of Unix seconds, in UTC.
std::string DayText(std::int64_t unixSeconds) {
    // The result does not depend on the device's time zone: 0 gives "01 01 1970". A time that
    // cannot be converted gives an empty text.
    const std::time_t seconds = static_cast<std::time_t>(unixSeconds);
    std::tm utc{};
    if (!gmtime_r(&seconds, &utc)) return {};
    // A four-digit year needs 10 characters and the terminator, 11 of the 16 bytes.
    char text[16];
    std::strftime(text, sizeof text, "%d %m %Y", &utc);
    return text;
}

// Lets the setup methods fill a row whose text reference is unset.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

// The controller is looked up at the time of the tap; if there is none, the tap does nothing.
void Run(const platform::SocialNotification& notification) {
    if (NotificationController* controller = NotificationController::Instance()) {
        controller->HandleNotificationAction(notification);
    }
}

}  // namespace

// The first match wins, so the order matters: "liked your reward" is Basic because "liked" is
// tested before "reward". Text that matches nothing is Basic too, so there is a look for any
// notification.
NotificationItemManager::Look NotificationItemManager::LookOf(const std::string& text) {
    if (Contains(text, "liked") || Contains(text, "tagged") || Contains(text, "commented")) return Look::Basic;
    if (Contains(text, "friend")) return Look::Basic;
    if (Contains(text, "reward")) return Look::Special;
    if (Contains(text, "upload ready")) return Look::Upload;
    return Look::Basic;
}

void NotificationItemManager::SetupNotificationItem(const platform::SocialNotification& notification) {
    // Set before anything is requested, since the avatar callback compares against it. It is set
    // for each look, so a late avatar from an earlier Basic binding is dropped here as well.
    notificationId_ = notification.id;
    try {
        const Look look = LookOf(notification.text);
        ShowLook(look);
        engine::Button* button = nullptr;
        switch (look) {
            case Look::Basic:
                // Filling also removes the listeners of the previous binding; adding the new one
                // first would lose it.
                SetupBasic(notification);
                button = basicNotificationButton.Get();
                break;
            case Look::Special:
                SetupSpecial(notification);
                button = specialNotificationButton.Get();
                break;
            case Look::Upload:
                SetupUpload(notification);
                button = uploadNotificationButton.Get();
                break;
        }
        // Without a button the row is still shown and filled, but cannot be tapped.
        if (!button) return;
        if (look == Look::Special) {
            // One collection per binding: the handler unbinds itself before the action runs.
            engine::Ref<engine::Button> self = button;
            button->onClick.AddListener(engine::Guard(*this, [notification, self] {
                if (self) self->onClick.RemoveAllListeners();
                Run(notification);
            }));
        } else {
            // This listener stays, so the same post, profile or panel can be opened repeatedly
            // from the row.
            button->onClick.AddListener(engine::Guard(*this, [notification] { Run(notification); }));
        }
    } catch (const std::exception& error) {
        // The error ends here with a log entry, so one notification that cannot be shown does not
        // interrupt the code that is filling the list. The row keeps what was set before the
        // error.
        engine::Log::Error("Notification " + notification.id + " could not be shown: " + error.what());
    }
}

// Sets the three parts together, so that a reused row does not keep its previous look visible
// beside the new one.
void NotificationItemManager::ShowLook(Look look) {
    if (basicNotification) basicNotification->SetActive(look == Look::Basic);
    if (specialNotification) specialNotification->SetActive(look == Look::Special);
    if (uploadNotification) uploadNotification->SetActive(look == Look::Upload);
}

void NotificationItemManager::SetupBasic(const platform::SocialNotification& notification) {
    // Any other status, "read" and "consumed" among them, hides the mark.
    if (basicUnreadIndicator) basicUnreadIndicator->SetActive(notification.status == "unread");
    if (basicNotificationButton) basicNotificationButton->onClick.RemoveAllListeners();
    // The callback may run after this call, so it keeps a copy of the id rather than the
    // notification.
    const std::string id = notification.id;
    GetSocialManager::Instance().GetUserProperty(
        "avatar", notification.sender,
        engine::Guard(*this,
                      [this, id](const std::string& value) {
                          // The row may show another notification by now.
                          if (id != notificationId_ || !basicNotificationAvatar) return;
                          basicNotificationAvatar->SetArtFile(
                              NotificationController::AvatarSprite(assetBundleData, value));
                      }),
        {});
    // GetPrettyDate has no text for old or far-future times; the field is then blanked instead of
    // keeping the previous binding's time.
    SetText(basicNotificationTime, NotificationController::GetPrettyDate(notification.createdAt).value_or(""));
    SetText(basicNotificationText, StringUtility::EscapeRichText(notification.text));
}

// Shows the calendar day rather than a relative time, so an old reward still carries a date where
// the other looks would show none.
void NotificationItemManager::SetupSpecial(const platform::SocialNotification& notification) {
    if (specialNotificationButton) specialNotificationButton->onClick.RemoveAllListeners();
    SetText(specialNotificationText, StringUtility::EscapeRichText(notification.text));
    SetText(specialNotificationTime, DayText(notification.createdAt));
}

void NotificationItemManager::SetupUpload(const platform::SocialNotification& notification) {
    // A pointer keeps a missing "postType" apart from an empty one. Missing puts ParseErrorText in
    // the row; an empty or unknown value is logged but the notification's own text is still shown.
    // It points into the notification, so it is used only within this call.
    const std::string* postType = nullptr;
    if (notification.action) {
        const auto found = notification.action->data.find("postType");
        if (found != notification.action->data.end()) postType = &found->second;
    }
    if (postType) {
        const std::string sprite = UploadSprite(*postType);
        // An unknown type leaves the picture as it was.
        if (sprite.empty()) {
            engine::Log::Warning("Notification " + notification.id + " names no known post type: \"" + *postType +
                                 "\"");
        } else if (uploadNotificationImage) {
            uploadNotificationImage->SetSprite(sprite);
        }
        SetText(uploadNotificationText, StringUtility::EscapeRichText(notification.text));
    } else {
        SetText(uploadNotificationText, ParseErrorText);
    }
    SetText(uploadNotificationTime, NotificationController::GetPrettyDate(notification.createdAt).value_or(""));
    if (uploadNotificationButton) uploadNotificationButton->onClick.RemoveAllListeners();
}

// The whole text must be a number from 0 to 3: "2" gives travelSprite, while "", "2a" and "7" give
// an empty name, which the caller takes as unknown.
std::string NotificationItemManager::UploadSprite(const std::string& postType) const {
    int kind = -1;
    const auto [end, error] = std::from_chars(postType.data(), postType.data() + postType.size(), kind);
    if (error != std::errc() || end != postType.data() + postType.size()) return {};
    switch (kind) {
        case 0: return dressupSprite;
        case 1: return memeSprite;
        case 2: return travelSprite;
        case 3: return foodSprite;
        default: return {};
    }
}

// Moves the references to the copy's own parts, so that rows made from one template do not write
// into each other or into the template. A part added to the row needs its line here too.
void NotificationItemManager::OnInstantiated(const engine::CloneMap& map) {
    basicNotification = map.Remap(basicNotification);
    specialNotification = map.Remap(specialNotification);
    uploadNotification = map.Remap(uploadNotification);
    basicUnreadIndicator = map.Remap(basicUnreadIndicator);
    basicNotificationText = map.Remap(basicNotificationText);
    basicNotificationButton = map.Remap(basicNotificationButton);
    basicNotificationAvatar = map.Remap(basicNotificationAvatar);
    basicNotificationTime = map.Remap(basicNotificationTime);
    uploadNotificationImage = map.Remap(uploadNotificationImage);
    uploadNotificationText = map.Remap(uploadNotificationText);
    uploadNotificationTime = map.Remap(uploadNotificationTime);
    uploadNotificationButton = map.Remap(uploadNotificationButton);
    specialNotificationText = map.Remap(specialNotificationText);
    specialNotificationTime = map.Remap(specialNotificationTime);
    specialNotificationButton = map.Remap(specialNotificationButton);
}

}  // namespace vellora
