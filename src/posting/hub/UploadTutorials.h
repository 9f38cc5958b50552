#pragma once
#include <filesystem>
#include <memory>

#include "shell/tutorial/Tutorial.h"

namespace vellora {

// The guided tutorials of a first play's way through the upload hub: the hub's chain (the first food game, the
// first collect, the dress-up game, the closing words) and the compose panel's first food caption. Any fault
// throws DataError naming the file and the entry.
struct UploadTutorials {
    static constexpr const char* Folder = "tutorials";

    std::shared_ptr<const Tutorial> foodTutorial, uploadFlowTutorial, uploadPanelDressupTutorial,
        tutorialCompleteTutorial, foodUploadPanelTutorial;

    static UploadTutorials Load(const std::filesystem::path& dataFolder);
};

}  // namespace vellora
