#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "shell/bars/VLNotificationClass.h"

namespace vellora {

// The small in-game badges (dots) on the screen: raising or clearing a kind's stored count redraws them all.
// The int forms take the kind's number, for buttons bound to them.
class VLNotificationManager : public engine::Component {
public:
    using TypeEnum = VLNotificationClass::TypeEnum;

    std::vector<VLNotificationClass> notificationObjects;

    void AddNotification(TypeEnum type);
    void AddNotification(std::int32_t type);
    void ClearNotification(TypeEnum type);
    void ClearNotification(std::int32_t type);
    void RefreshNotification();
    void NotificationInit();

protected:
    void Start() override;

private:
    VLNotificationClass _globalTempNotificationClass;
};

}  // namespace vellora
