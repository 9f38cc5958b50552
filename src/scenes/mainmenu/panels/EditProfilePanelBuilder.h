#pragma once
#include <string>

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace vellora {

class VLNavigationSystem;

// The profile edit panel: the icon with "ChangeAvatar", the username and bio as they stand with buttons that
// open the drawer of generated ones ("UsernameButton", "BioButton"), the fields "playerName", "username" and
// "bio", the gender, "Save" and "Discard". Its manager (VLPlayerProfileManager) goes on the main menu's services
// node.
class EditProfilePanelBuilder {
public:
    static engine::Node& Build(engine::Node& screen, const std::string& name, VLNavigationSystem& navigation);
    // Once the scene's panels and popups layer are built: the drawer on the popups layer, over every panel, and
    // the icon button to the picker's panel.
    static void Connect(engine::Scene& scene);
    // The "Edit Profile" button of a panel's `content`, which opens the profile panel.
    static void AddEditButton(engine::Node& content, VLNavigationSystem& navigation);
};

}  // namespace vellora
