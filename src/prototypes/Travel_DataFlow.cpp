/*
 * Offers three countries on the map, then plays a journey and loads photos of places in the chosen
 * one. Start fills slots 0 to 2 with names, flags and markers, and each slot matches a
 * LocationSelect button. LoadPlaces reads the chosen slot only after the journey and finds its
 * country again by name. Both draws go through one shared Randomizer.
 */
#include "prototypes/Travel_DataFlow.h"

#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace vellora {

std::vector<int> Travel_DataFlow::Draw(int count, const char* key) {
    if (!Randomizer) return {};
    // The Randomizer is set up anew for each draw, and the result is returned as a copy, so a
    // later draw under another key leaves it untouched. Without a Randomizer the empty list makes
    // the callers' loops do nothing.
    Randomizer->ListCount = count;
    Randomizer->RandomNumbersCount = 3;
    Randomizer->UniqueID = key;
    Randomizer->Weighted_Randomizer();
    return Randomizer->OutputRandoms;
}

void Travel_DataFlow::Start() {
    WayNumber = engine::Random::Current().NextInt(0, 3);
    if (!travelExceldataImporter) return;
    const auto& cities = travelExceldataImporter->AllCities();
    const std::vector<int> picks = Draw(static_cast<int>(cities.size()), CountriesKey);
    engine::Node* map = LocationSelectUI && LocationSelectUI->Map ? LocationSelectUI->Map.Get() : nullptr;
    for (std::size_t i = 0; i < 3 && i < picks.size(); ++i) {
        const int country = picks[i];
        _ScreenCountrytoShow[i] = country;
        CurrentCountries[i] = cities[static_cast<std::size_t>(country)].Countryname;
        if (LocationSelectUI && LocationSelectUI->locationButton[i]) {
            auto* flag = LocationSelectUI->locationButton[i]->GetNode().GetComponent<engine::Image>();
            // A button without an Image gives an empty Ref, which the callback passes over.
            travelExceldataImporter->SetCountryFlagImage(country, engine::Guard(*this, [flag = engine::Ref(flag)](auto sprite) {
                if (sprite && flag) flag->SetArtFile(sprite->file);
            }));
        }
        if (!map) continue;
        // A marker is found by its node name, which must equal the country's name exactly. The
        // range ends after CountryCount children, so later children of the map are left alone, and
        // a country without a match leaves Locations[i] as it was.
        for (std::size_t c = FirstMarker; c < map->ChildCount() && c < FirstMarker + TravelData::CountryCount; ++c) {
            engine::Node* marker = map->Child(c);
            if (marker->Name() != CurrentCountries[i]) continue;
            marker->SetActive(true);
            LocationSelectUI->Locations[i] = marker;
        }
    }
}

void Travel_DataFlow::LoadAnimations() { StartRoutine(Journey()); }

engine::Routine Travel_DataFlow::Journey() {
    if (MapCanvas) MapCanvas->SetActive(false);
    // Leaving here, or below when there is no first child, also skips LoadPlaces, so no photos are
    // requested.
    if (!AnimationCanvas) co_return;
    AnimationCanvas->SetActive(true);
    engine::Node* ways = AnimationCanvas->Child(0);
    if (!ways) co_return;
    if (auto* way = ways->Child(static_cast<std::size_t>(WayNumber))) way->SetActive(true);
    co_await engine::WaitForSeconds{JourneySeconds};
    if (auto* way = ways->Child(static_cast<std::size_t>(WayNumber))) way->SetActive(false);
    // The arrival is child 3 of the same node that holds the ways; photos are requested 4.5 + 3 =
    // 7.5 s after the start.
    if (auto* arrival = ways->Child(3)) arrival->SetActive(true);
    co_await engine::WaitForSeconds{ArrivalSeconds};
    LoadPlaces();
}

void Travel_DataFlow::LoadPlaces() {
    if (!travelExceldataImporter || !LocationSelectUI) return;
    const int chosen = LocationSelectUI->index;
    if (chosen < 0 || chosen >= 3) return;
    const auto& cities = travelExceldataImporter->AllCities();
    // -1 means not found. The loop has no break, so the last of equal names would count.
    int country = -1;
    for (std::size_t c = 0; c < cities.size(); ++c) {
        if (cities[c].Countryname == CurrentCountries[static_cast<std::size_t>(chosen)]) country = static_cast<int>(c);
    }
    if (country < 0) return;
    const auto& places = cities[static_cast<std::size_t>(country)].Place;
    const std::vector<int> picks = Draw(static_cast<int>(places.size()), PlacesKey);
    for (std::size_t j = 0; j < 3 && j < picks.size(); ++j) {
        _ScreenPlacetoShow[j] = picks[j];
        const std::string key = TravelData::PlaceKey(country, picks[j]);
        // j and key are captured by value because the callback may run after the loop has moved
        // on; key serves only the error text.
        travelExceldataImporter->SetPlaceImage(country, picks[j], engine::Guard(*this, [this, j, key](auto sprite) {
            if (!sprite) {
                engine::Log::Error("Failed to load addressable with key: " + key + "!");
                return;
            }
            if (placeImages[j]) placeImages[j]->SetArtFile(sprite->file);
        }));
    }
}

}  // namespace vellora
