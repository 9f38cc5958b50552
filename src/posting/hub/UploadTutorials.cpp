/*
 * Reads the tutorials of the upload hub and the compose panel from five JSON files in one
 * subfolder of the data folder.
 */
#include "posting/hub/UploadTutorials.h"

#include "shell/tutorial/TutorialReader.h"

namespace vellora {

UploadTutorials UploadTutorials::Load(const std::filesystem::path& dataFolder) {
    const std::filesystem::path folder = dataFolder / Folder;
    UploadTutorials tutorials;
    // Nothing is caught here, so an exception from any of the five ends the load and the caller
    // gets no partly filled set.
    tutorials.foodTutorial = TutorialReader::Load(folder / "UploadFoodTutorial.json");
    tutorials.uploadFlowTutorial = TutorialReader::Load(folder / "UploadFlowTutorial.json");
    tutorials.uploadPanelDressupTutorial = TutorialReader::Load(folder / "UploadDressupTutorial.json");
    tutorials.tutorialCompleteTutorial = TutorialReader::Load(folder / "TutorialCompleteTutorial.json");
    tutorials.foodUploadPanelTutorial = TutorialReader::Load(folder / "FoodUploadPanelTutorial.json");
    return tutorials;
}

}  // namespace vellora
