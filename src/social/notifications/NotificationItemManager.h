#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/socialservice/SocialTypes.h"

namespace vellora {

class VLAvatarIconData;

// One row of the notifications list, in one of three looks chosen by words of its text: basic (likes, tags,
// comments, friends and anything else), special (rewards, collected at most once per binding) and upload (a
// finished upload, with the picture of the post's kind).
class NotificationItemManager : public engine::Component {
public:
    enum class Look { Basic, Special, Upload };

    static constexpr const char* ParseErrorText = "Error Parsing Notification";

    const VLAvatarIconData* assetBundleData = nullptr;
    engine::Ref<engine::Node> basicNotification;
    engine::Ref<engine::Node> specialNotification;
    engine::Ref<engine::Node> uploadNotification;

    engine::Ref<engine::Node> basicUnreadIndicator;
    engine::Ref<engine::Text> basicNotificationText;
    engine::Ref<engine::Button> basicNotificationButton;
    engine::Ref<engine::Image> basicNotificationAvatar;
    engine::Ref<engine::Text> basicNotificationTime;

    engine::Ref<engine::Image> uploadNotificationImage;
    engine::Ref<engine::Text> uploadNotificationText;
    engine::Ref<engine::Text> uploadNotificationTime;
    engine::Ref<engine::Button> uploadNotificationButton;
    std::string dressupSprite;
    std::string memeSprite;
    std::string travelSprite;
    std::string foodSprite;

    engine::Ref<engine::Text> specialNotificationText;
    engine::Ref<engine::Text> specialNotificationTime;
    engine::Ref<engine::Button> specialNotificationButton;

    // The look of a text: ordinal, case-sensitive word tests, the first that matches wins.
    static Look LookOf(const std::string& text);

    void SetupNotificationItem(const platform::SocialNotification& notification);

    const std::string& NotificationId() const { return notificationId_; }

protected:
    void OnInstantiated(const engine::CloneMap& map) override;

private:
    void ShowLook(Look look);
    void SetupBasic(const platform::SocialNotification& notification);
    void SetupSpecial(const platform::SocialNotification& notification);
    void SetupUpload(const platform::SocialNotification& notification);
    // The picture of the post kind a "postType" text names; empty for a text that names none of the four.
    std::string UploadSprite(const std::string& postType) const;

    std::string notificationId_;
};

}  // namespace vellora
