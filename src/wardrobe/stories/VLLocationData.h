#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/Object.h"
#include "wardrobe/stories/VLStoryData.h"

namespace vellora {

// The story backgrounds: the sprite name of each location's picture, indexed by VLStoryData::Location.
class VLLocationData : public engine::Object {
public:
    static constexpr const char* DataFile = "wardrobe/VLLocationData.json";

    std::array<std::string, VLStoryData::LocationCount> locationSprite;

    // Reads the backgrounds from `file`; given the art folder, every picture must be in it (WardrobeSpriteNames).
    // Throws DataError naming the file and the entry at fault.
    static VLLocationData Load(const std::filesystem::path& file, const std::optional<std::filesystem::path>& artFolder);
};

}  // namespace vellora
