/*
 * Builds the travel map and the journey screen for tests, on nodes that are inactive while their
 * references are filled in. A small picture pack is written to a temporary folder first and served
 * through the local pack provider, so flags and photos go through normal loading. The map hands
 * over to the journey through a direct pointer, and both use one loaded catalogue and one settings
 * store. The journey's root is activated at the end of the constructor, but the map waits for
 * Show, which lets a test prepare settings or location first.
 */
#pragma once
#include <fstream>
#include <memory>
#include <string>

#include "TempDir.h"
#include "TestEngine.h"
#include "core/data/DataFolder.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/travel/TravelAnimationManager.h"
#include "minigames/travel/TravelData.h"
#include "minigames/travel/TravelPanelManager.h"
#include "platform/contentpacks/LocalContentPacks.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/Settings.h"

namespace vellora::testing {

// The travel map and journey over the shipped catalogue, on a settings store of their own, with a travel pack
// whose every flag and place is a picture of its own (or, with `pictures` false, an index of entries whose
// files are missing). Marker c stands at (10 c, 5 c) on the map. The map starts when Show is called.
class TravelTest : public testsupport::EngineTest {
protected:
    // The pack folder and its index are written before the provider is created over them. With
    // pictures set to false the index still lists the entries, so a key is known but its file
    // cannot be found.
    explicit TravelTest(bool pictures = true) {
        WritePack(pictures);
        scope.Use<platform::ContentPacks>(std::make_shared<platform::LocalContentPacks>(packs.Path()));
        map.travelData = &travel;
        engine::Node& world = mapNode.AddChild("World");
        map.Map = &world;
        for (int c = 0; c < TravelData::CountryCount; ++c) {
            engine::Node& marker = world.AddChild("Marker" + std::to_string(c));
            marker.Rect().anchoredPosition = Marker(c);
            map.countryLocations[static_cast<TravelData::countries>(c)] = &marker;
        }
        map.currentLocationIndicator = &world.AddChild("Home");
        map.destination = &world.AddChild("Destination");
        for (std::size_t i = 0; i < 3; ++i) {
            engine::Node& button = mapNode.AddChild("Country" + std::to_string(i));
            map.locationSelectionImages[i] = &button.AddComponent<engine::Image>();
            // A placeholder that tells a button whose flag was replaced from one whose flag did
            // not load.
            map.locationSelectionImages[i]->SetArtFile("kept.svg");
            map.locationsText[i] = &button.AddChild("Label").AddComponent<engine::Text>();
        }
        map.goButton = &mapNode.AddChild("GoButton").AddComponent<engine::Button>();
        map.travelAnimationManager = &journey;

        journey.travelData = &travel;
        for (const char* name : {"Plane", "Train", "Boat"}) {
            engine::Node& transition = journeyNode.AddChild(name);
            transition.SetActive(false);
            journey.transitionAnimationGOs.emplace_back(&transition);
            journey.transitionVehicles.emplace_back(&transition.AddChild("Vehicle"));
        }
        // Index 0 is the male figure and index 1 the female one, each with three photo images.
        // Both start hidden, so a test can see which one the journey switched on.
        for (std::size_t g = 0; g < 2; ++g) {
            engine::Node& figure = journeyNode.AddChild(g == 0 ? "Male" : "Female");
            figure.SetActive(false);
            journey.photoClickAnimationGO[g] = &figure;
            for (std::size_t i = 0; i < 3; ++i) {
                journey.ImagesClicked[g].locationImages[i] =
                    &figure.AddChild("Photo" + std::to_string(i)).AddComponent<engine::Image>();
            }
        }
        // Comes last, when the vehicles, figures and photos are attached.
        journeyNode.SetActive(true);
    }

    static engine::Vector2 Marker(int country) { return {10.0f * static_cast<float>(country), 5.0f * static_cast<float>(country)}; }
    // The map position that brings a country's marker to the origin, which is the marker's
    // position negated. Country 9 stands at (90, 45), so the map has to glide to (-90, -45).
    static engine::Vector2 Goal(int country) { return {-Marker(country).x, -Marker(country).y}; }

    // Shows the map (its first offer), and lets it start.
    void Show() {
        mapNode.SetActive(true);
        Frames(1);
    }
    engine::Vector2 MapAt() { return map.Map->Rect().anchoredPosition; }
    // The pack's picture of `key` ("t|3" or "t|3|1").
    std::string Picture(const std::string& key) const { return (packs / TravelData::PackLabel / FileOf(key)).string(); }
    std::string FlagShown(std::size_t button) const { return map.locationSelectionImages[button]->ArtFile(); }

    platform::SettingsStore& Store() { return *store; }

    testsupport::TempDir packs;
    // Members are initialised in the order they are declared, so the settings store is installed
    // before the catalogue is loaded and the panels are created. Keep it above them.
    std::shared_ptr<platform::SettingsStore> store =
        scope.Use<platform::Settings>(std::make_shared<platform::MemorySettingsStore>());
    TravelData travel = TravelData::Load(DataFolder::Find() / TravelData::DataFile);
    // The node is switched off before the component is added on the next line, so the panel is not
    // active while its references are still empty.
    engine::Node& mapNode = Inactive(TestScene().CreateRoot("SelectCountryPanel"));
    TravelPanelManager& map = mapNode.AddComponent<TravelPanelManager>();
    engine::Node& journeyNode = Inactive(TestScene().CreateRoot("TransitionAnimationsPanel"));
    TravelAnimationManager& journey = journeyNode.AddComponent<TravelAnimationManager>();

private:
    static engine::Node& Inactive(engine::Node& node) {
        node.SetActive(false);
        return node;
    }
    // Makes a file name from a pack key: "t|3|1" becomes "t_3_1.svg". The bar is replaced because
    // Windows does not allow it in file names. Picture and the pack index both use this function,
    // so expected and written names agree.
    static std::string FileOf(std::string key) {
        for (char& c : key) {
            if (c == '|') c = '_';
        }
        return key + ".svg";
    }

    void WritePack(bool pictures) {
        std::filesystem::create_directories(packs / TravelData::PackLabel);
        std::string entries;
        // Adds one entry to the index text, with a comma in front unless it is the first, and then
        // writes its picture. The early return for a pack without pictures comes after the index
        // entry, so that entry still exists.
        const auto add = [&](const std::string& key) {
            entries += std::string(entries.empty() ? "" : ",") + "\"" + key + "\":{\"sprite\":\"" + FileOf(key) + "\"}";
            if (!pictures) return;
            std::ofstream(packs / TravelData::PackLabel / FileOf(key))
                << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 4 4\"><rect width=\"4\" height=\"4\"/></svg>";
        };
        // One flag and its places per country: with 20 countries of four places each, that is 100
        // entries.
        for (int c = 0; c < TravelData::CountryCount; ++c) {
            add(TravelData::FlagKey(c));
            for (int p = 0; p < TravelData::PlacesPerCountry; ++p) add(TravelData::PlaceKey(c, p));
        }
        std::ofstream(packs / TravelData::PackLabel / platform::LocalContentPacks::IndexFileName)
            << "{\"entries\":{" << entries << "}}";
    }
};

}  // namespace vellora::testing
