/*
 * Loads the meme maker's data from one folder, catalogue first and tutorial second; if either
 * throws, the caller gets no half-filled result.
 */
#include "minigames/meme/MemeAssets.h"

#include "shell/tutorial/TutorialReader.h"

namespace vellora {

MemeAssets MemeAssets::Load(const std::filesystem::path& dataFolder) {
    MemeAssets assets;
    assets.catalogue = MemeExcelDataContainer::Load(dataFolder / MemeExcelDataContainer::DataFile, dataFolder / PackIndexFile);
    assets.tutorial = TutorialReader::Load(dataFolder / TutorialFile);
    return assets;
}

}  // namespace vellora
