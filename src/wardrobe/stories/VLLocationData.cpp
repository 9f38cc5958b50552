/*
 * Loads the location pictures from a data file, checking each name through WardrobeSpriteNames
 * before it is stored.
 */
#include "wardrobe/stories/VLLocationData.h"

#include <algorithm>

#include "core/data/DataFile.h"
#include "wardrobe/stories/WardrobeSpriteNames.h"

namespace vellora {

VLLocationData VLLocationData::Load(const std::filesystem::path& file,
                                    const std::optional<std::filesystem::path>& artFolder) {
    const WardrobeSpriteNames names(artFolder);
    return DataFile::Load(file, [&names](DataReader& root) {
        VLLocationData locations;
        // The count is both minimum and maximum: the copy below fills a fixed array of 16, and
        // each position stands for a Location value.
        const auto read = root.Array(
            "locationSprite", [&names](DataReader& name) { return names.ReadValue(name); }, VLStoryData::LocationCount,
            VLStoryData::LocationCount);
        std::copy(read.begin(), read.end(), locations.locationSprite.begin());
        return locations;
    });
}

}  // namespace vellora
