#pragma once
#include <string>

#include "engine/Geometry.h"

namespace engine {
class Node;
}

namespace vellora {

class TravelAnimationManager;
class TravelPanelManager;
class UploadImagePanelManager;
class VLNavigationSystem;

// The travel map (view "SelectCountryPanel"): a page whose header's "BackButton" and "CloseButton" return to
// the hub, over "Content/Viewport/Map" (the world map with "Marker0" … "Marker19", "Home" and "Destination"),
// the country buttons "Content/Countries/Country0" … "Country2" (each a "Flag" and a "Label") and
// "Content/GoButton". TravelPanelManager sits on the page.
class SelectCountryPanelBuilder {
public:
    static constexpr float MapWidth = 2000.0f;
    static constexpr float MapHeight = 1000.0f;
    // The hub's Travel button among the hub tutorials' hotspots.
    static constexpr int TravelHotspot = 3;

    static TravelPanelManager& Build(engine::Node& screen, const std::string& name, VLNavigationSystem& navigation);
    // Where country `country`'s marker stands on the map, from the middle of the map.
    static engine::Vector2 MarkerPosition(int country);
    // Gives the map its journey, and the compose panel, the queue and the post pictures the travel content.
    static void Connect(VLNavigationSystem& navigation, TravelPanelManager& map, TravelAnimationManager& journey,
                        UploadImagePanelManager& compose);
    // Gives the main menu's services (the reward player on `services`) the travel content.
    static void ConnectServices(engine::Node& services);
};

}  // namespace vellora
