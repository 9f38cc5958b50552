#pragma once
#include <string>

namespace engine {
class Node;
}

namespace vellora {

class TravelAnimationManager;
class VLNavigationSystem;

// The journey (view "TransitionAnimationsPanel"): a page whose header's "BackButton" returns to the map, over
// "Content/Stage" holding the transitions "Plane", "Train" and "Boat" (each a backdrop and its "Vehicle") and
// the picture-taking figures "Male" and "Female", each with its photos "Photo0" … "Photo2" (a "Picture" in a
// frame). TravelAnimationManager sits on the page.
class TransitionAnimationsPanelBuilder {
public:
    static TravelAnimationManager& Build(engine::Node& screen, const std::string& name, VLNavigationSystem& navigation);
};

}  // namespace vellora
