#pragma once
#include <string>

namespace engine {
class Node;
}

namespace vellora {

class NotificationPanelManager;

// The notifications: the header with "BackButton" and "ClearAllButton"; "List", whose rows ("Item<i>") hold
// the three looks "Basic", "Special" and "Upload", each a whole-row button; "NoNotifications" while none.
class NotificationPanelBuilder {
public:
    static constexpr const char* Title = "Notifications";
    static constexpr const char* EmptyText = "No notifications yet. Likes, comments and friends show up here.";
    static constexpr const char* ClearAllText = "Clear All";
    static constexpr float RowHeight = 96.0f;

    static NotificationPanelManager& Build(engine::Node& screen, const std::string& name);
};

}  // namespace vellora
