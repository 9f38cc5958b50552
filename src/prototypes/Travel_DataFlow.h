#pragma once
#include <array>
#include <string>

#include "core/util/Randomizer.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "minigames/travel/TravelData.h"
#include "prototypes/LocationSelect.h"

namespace vellora {

// The earlier travel flow: three countries offered on the map, picked by how seldom they were offered, then a
// journey by one of three ways and three photos of places of the chosen country.
class Travel_DataFlow : public engine::Component {
public:
    static constexpr const char* CountriesKey = "TravelCountries";
    static constexpr const char* PlacesKey = "TravelCountryPlaces";
    // The map's children from this one on are its country markers, one named after each country.
    static constexpr std::size_t FirstMarker = 3;
    static constexpr float JourneySeconds = 4.5f;
    static constexpr float ArrivalSeconds = 3.0f;

    int WayNumber = 0;
    TravelData* travelExceldataImporter = nullptr;
    engine::Ref<LocationSelect> LocationSelectUI;
    engine::Ref<engine::Node> MapCanvas, AnimationCanvas;
    std::array<engine::Ref<engine::Image>, 3> placeImages;
    std::array<std::string, 3> CurrentCountries;
    engine::Ref<vellora::Randomizer> Randomizer;
    std::array<int, 3> _ScreenCountrytoShow{-1, -1, -1};
    std::array<int, 3> _ScreenPlacetoShow{-1, -1, -1};

    // Hides the map and plays the journey; the places' photos follow it.
    void LoadAnimations();

protected:
    void Start() override;

private:
    engine::Routine Journey();
    void LoadPlaces();
    // The picker's draw of three of `count` items under `key`.
    std::vector<int> Draw(int count, const char* key);
};

}  // namespace vellora
