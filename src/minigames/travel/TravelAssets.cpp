/*
 * Loads the travel catalogue and its two tutorials from one data folder; a fault in one throws, so
 * no partly filled result is returned.
 */
#include "minigames/travel/TravelAssets.h"

#include "shell/tutorial/TutorialReader.h"

namespace vellora {

TravelAssets TravelAssets::Load(const std::filesystem::path& dataFolder) {
    TravelAssets assets;
    assets.catalogue = TravelData::Load(dataFolder / TravelData::DataFile);
    assets.hubTutorial = TutorialReader::Load(dataFolder / HubTutorialFile);
    assets.mapTutorial = TutorialReader::Load(dataFolder / MapTutorialFile);
    return assets;
}

}  // namespace vellora
