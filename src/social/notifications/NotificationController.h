#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "platform/socialservice/SocialTypes.h"

namespace vellora {

class VLAvatarIconData;
class VLPlayerData;

// Listens, for the whole run of the main menu, for the player's incoming social notifications: tells its
// listeners of each, announces it in the "NotificationPopup", and runs a notification's action when the player
// taps it (open a post or a profile, collect a reward, go to the upload hub), then marks it on the service.
//
// A reward pays only when the service itself sent it: anyone may send a notification with a reward action, so
// a peer's is only marked "read". Each notification pays at most once, also across runs (its id is kept in
// the stored settings), and never once the service holds it "consumed".
class NotificationController : public engine::Component {
public:
    static constexpr const char* PopupName = "NotificationPopup";
    static constexpr const char* SystemSender = "system";
    // Stored settings: set to 1 under this prefix and the notification id once its reward was paid.
    static constexpr const char* PaidRewardKeyPrefix = "NotificationRewardPaid_";

    static NotificationController* Instance() { return instance_.Get(); }
    // Raised for every notification received while the game runs.
    static inline engine::Event<const platform::SocialNotification&> NewNotificationReceived;

    VLPlayerData* playerData = nullptr;
    const VLAvatarIconData* avatarIcons = nullptr;

    NotificationController() { instance_ = this; }

    // Runs the action of `notification`, then sets its status on the service.
    void HandleNotificationAction(const platform::SocialNotification& notification);
    void ShowNotificationPopup(const platform::SocialNotification& notification);

    // The relative time of `createdAt` (Unix seconds) as seen at `now`: none beyond 30 whole days back or a
    // whole day or more ahead.
    static std::optional<std::string> GetPrettyDate(std::int64_t createdAt, std::int64_t now);
    // The same, seen now by the device's clock.
    static std::optional<std::string> GetPrettyDate(std::int64_t createdAt);
    // The avatar picture (an art file of the icon table) of a property value: icon 0 for an empty, non-numeric,
    // negative or unknown number.
    static std::string AvatarSprite(const VLAvatarIconData* icons, const std::string& value);
    // The integer of a reward amount: 0 for a missing, negative or non-integer text.
    static std::int32_t RewardAmount(const platform::NotificationAction& action, const std::string& key);
    static bool RewardPaid(const std::string& notificationId);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Received(const platform::SocialNotification& notification);
    // Pays the reward of `notification` when it may; true when it did.
    bool PayReward(const platform::SocialNotification& notification);

    static inline engine::Ref<NotificationController> instance_;
};

}  // namespace vellora
