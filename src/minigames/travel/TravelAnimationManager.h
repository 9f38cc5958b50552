#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/save/VLPlayerData.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace vellora {

class TravelData;

// The journey (on "TransitionAnimationsPanel"): one of the transitions plays, then the picture-taking figure of
// the player's gender offers three photos of places in the country travelled to; a photo opens the compose
// panel for a travel post.
class TravelAnimationManager : public engine::Component {
public:
    static constexpr float TransitionTime = 6.0f;

    struct LocationImages {
        std::array<engine::Ref<engine::Image>, 3> locationImages;
    };

    TravelData* travelData = nullptr;
    // The loaded player record; none counts as a female player.
    engine::Ref<VLPlayerData> playerData;
    // The transitions, and in each the sprite that travels across it.
    std::vector<engine::Ref<engine::Node>> transitionAnimationGOs;
    std::vector<engine::Ref<engine::Node>> transitionVehicles;
    // 0 for a male player, 1 for a female one; the same order for the photos.
    std::array<engine::Ref<engine::Node>, 2> photoClickAnimationGO;
    std::array<LocationImages, 2> ImagesClicked;
    int noOfChoices = 3;

    // Hides both picture-taking figures and plays a transition chosen at random; after TransitionTime the
    // player's figure shows with the photos.
    void SetupTravelAnimationPanel();
    // The photo buttons (0 to noOfChoices - 1).
    void OnImageSelect(int buttonIndex);

    const std::vector<int>& LocationImageIndex() const { return locationImageIndex; }
    // The figure and photos of the player's gender: 0 male (a record loaded), else 1.
    int GenderIndex() const;

private:
    engine::Routine Transition(int chosen);
    void SetupLocationImages();

    std::vector<int> locationImageIndex;
    std::optional<engine::RoutineHandle> transition;
    // Counts the set-ups, so a photo that arrives after a newer one is dropped.
    std::uint64_t setup = 0;
};

}  // namespace vellora
