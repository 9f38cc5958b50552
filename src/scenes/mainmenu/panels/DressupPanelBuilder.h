#pragma once
#include <string>

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace vellora {

class UploadImagePanelManager;
class VLNavigationSystem;

// The dress-up game: the panel "DressupPanel" and the game's managers.
//
// The panel: the "Header" with the back button (closes the game), the "Wallet" (money "Money/Amount" with
// "Money/Buy", coins "Coins/Amount" with "Coins/Exchange", and "ShopButton"), the "Stage" with the game's
// "Avatar", the skin-tone buttons "SkinTones/Tone0" … "Tone3", the cart "Cart/Amount" and the "CameraButton",
// and the wardrobe drawer "Drawer/WardrobeDrawer" below it.
//
// A new player is led through a first outfit by the tutorial of the player's gender: its hotspots, registered
// under "DressupPanel" in the scene's tutorial handler, are the camera button and the Pay button of the invoice.
//
// The managers sit on "MainMenuServices/DressupGame", which stays active while the menu runs, so the game opens
// when the story popup's start button is pressed and its capture runs on while the compose panel shows.
class DressupPanelBuilder {
public:
    static constexpr const char* GameNode = "DressupGame";
    static constexpr const char* HotspotPanel = "DressupPanel";
    static constexpr int CameraHotspot = 0;
    static constexpr int PayHotspot = 1;

    // Builds the panel under `screen` (hidden) and the managers under the navigation's node; returns the panel.
    static engine::Node& Build(engine::Node& screen, const std::string& name, VLNavigationSystem& navigation);
    // The compose panel's picture gets the avatar that draws the captured outfit (the rating reads it too).
    static void Connect(VLNavigationSystem& navigation, UploadImagePanelManager& compose);

private:
    static void RegisterHotspots(engine::Node& screen, engine::Button& camera);
};

}  // namespace vellora
