#pragma once
#include <filesystem>
#include <memory>

#include "minigames/meme/MemeExcelDataContainer.h"
#include "shell/tutorial/Tutorial.h"

namespace vellora {

// The data of the meme maker, read and checked together: the catalogue (against the meme pack's index) and
// the meme game's tutorial. Any fault throws DataError naming the file and the entry.
struct MemeAssets {
    static constexpr const char* PackIndexFile = "art/packs/MemePack/index.json";
    static constexpr const char* TutorialFile = "tutorials/MemeTutorial.json";

    MemeExcelDataContainer catalogue;
    std::shared_ptr<const Tutorial> tutorial;

    static MemeAssets Load(const std::filesystem::path& dataFolder);
};

}  // namespace vellora
