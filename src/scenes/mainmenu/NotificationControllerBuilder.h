#pragma once

namespace engine {
class Node;
}

namespace vellora {

class NotificationController;

// The listener for the player's notifications, among the main menu's services so that it hears them on every
// screen.
class NotificationControllerBuilder {
public:
    static NotificationController& Build(engine::Node& services);
};

}  // namespace vellora
