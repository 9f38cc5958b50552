#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "minigames/travel/TravelData.h"
#include "progression/rewards/RewardType.h"
#include "shell/tutorial/Tutorial.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace vellora {

class SingleButtonSelector;
class TravelAnimationManager;

// The travel map (on "SelectCountryPanel"): where the player is, three countries to choose from, a destination
// marker on the chosen one that the map glides to, and Go, which starts the transition. Every time the map is
// shown it makes a new offer.
class TravelPanelManager : public engine::Component {
public:
    static constexpr const char* NoMarkerError = "No cuntry with name: ";
    static constexpr float TutorialDelay = 1.0f;

    std::shared_ptr<const Tutorial> travelTutorialSO;
    TravelData* travelData = nullptr;
    engine::Ref<SingleButtonSelector> singleButtonSelector;
    engine::Ref<TravelAnimationManager> travelAnimationManager;
    std::array<engine::Ref<engine::Image>, 3> locationSelectionImages;
    std::array<engine::Ref<engine::Text>, 3> locationsText;
    // Seconds of a glide of the map.
    float focusTime = 3.0f;
    engine::Ref<engine::Node> Map;
    engine::Ref<engine::Button> goButton;
    engine::Ref<engine::Node> currentLocationIndicator;
    engine::Ref<engine::Node> destination;
    // The markers, children of the map.
    std::map<TravelData::countries, engine::Ref<engine::Node>> countryLocations;
    int noOFChoices = 3;

    // The tier a paid upload keeps ("travelVerifiedRewardType") until its travel post is queued: TravelV1 to
    // TravelV4; any other value, NoReward among them, is none.
    static std::optional<RewardType> KeptVerifiedTier();
    // Keeps `rewardType` when it is TravelV1 to TravelV4; any other type leaves what is kept.
    static void KeepVerifiedTier(RewardType rewardType);

    // Keeps the tier of a paid upload (see KeepVerifiedTier) and offers three countries.
    void SetupTravelPanel(RewardType rewardType);
    // The country buttons (0 to noOFChoices - 1).
    void OnCountrySelect(int index);
    void OnGoClick();
    void CloseCountrySelectionPanel();
    void CheckForTutorial();

    const std::vector<int>& LocationsIndex() const { return locationsIndex; }
    int SelectedCountryIndex() const { return selectedCountryIndex; }
    const engine::Node* CurrentLocation() const { return currentLocation.Get(); }

protected:
    void Start() override;
    void OnEnable() override;

private:
    engine::Routine InitialSetup();
    // The home country from the geo-IP answer, once it is there (only once).
    void ReadGeoIp();
    engine::Routine FocusCamera(engine::Ref<engine::Node> target);
    void SetFocusToCurrentLocation();
    void SetupLocationSelectionButtons();
    void Glide(engine::Node& target);
    engine::Node* Marker(int country) const;

    std::optional<engine::RoutineHandle> glide;
    bool canFocus = false;
    std::vector<int> locationsIndex;
    int selectedCountryIndex = -1;
    engine::Ref<engine::Node> currentLocation;
    int _previousSelection = -1;
    bool geoIpRead = false;
    // Counts the offers, so a flag that arrives after a newer offer is dropped.
    std::uint64_t offer = 0;
};

}  // namespace vellora
