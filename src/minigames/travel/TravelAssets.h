#pragma once
#include <filesystem>
#include <memory>

#include "minigames/travel/TravelData.h"
#include "shell/tutorial/Tutorial.h"

namespace vellora {

// The data of the travel game, read and checked together: the catalogue of countries and places, the hub's
// travel tutorial and the map's. Any fault throws DataError naming the file and the entry.
struct TravelAssets {
    static constexpr const char* HubTutorialFile = "tutorials/TravelTutorial.json";
    static constexpr const char* MapTutorialFile = "tutorials/TravelMapTutorial.json";

    TravelData catalogue;
    std::shared_ptr<const Tutorial> hubTutorial, mapTutorial;

    static TravelAssets Load(const std::filesystem::path& dataFolder);
};

}  // namespace vellora
