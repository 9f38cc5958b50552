#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

namespace vellora {

class VLPlayerData;
class VLSwitchController;

// The settings screen's notification switch. Its state is the saved record's ShowNotification flag, the one
// flag that allows local notifications; switching it also turns the social service's push notifications on or
// off, and the record is saved with the change.
class NotificationSettingsManager : public engine::Component {
public:
    // The game's shared player data.
    engine::Ref<VLPlayerData> playerData;
    // The animated switch that shows the flag: a "Notification" switch over the same player data.
    engine::Ref<VLSwitchController> notificationSwitch;

    // Bound to the switch's button in place of the switch's own toggle: a tap while the switch still moves is
    // dropped, as the switch itself does; otherwise the flag is switched over.
    void SwitchPressed();
    // Reports the new state, sets push notifications and the record's flag, and moves the switch to it.
    void ToggleNotification(bool status);
};

}  // namespace vellora
