/*
 * Works out item prices from a price per level and loads the data they rest on. Both price forms
 * start from LevelPrice and round up once at the end; the shop price also takes in the remote
 * multiplier.
 */
#include "wardrobe/catalogue/LMCommonWardrobeData.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "core/data/DataFile.h"
#include "core/services/RemoteConfigManager.h"
#include "wardrobe/catalogue/DataAssetName.h"
#include "wardrobe/stories/WardrobeSpriteNames.h"

namespace vellora {

// A multiplier of 1.5 on a level price of 25 gives 37.5, rounded up to 38.
std::int32_t LMCommonWardrobeData::GetItemPrice(const WardrobeItem& item) const {
    return static_cast<std::int32_t>(std::ceil(item.PriceMultiplier * LevelPrice(item)));
}

std::int32_t LMCommonWardrobeData::GetItemPrice(std::int32_t id, Gender gender) const {
    if (!GenderSpecificData) throw std::logic_error("LMCommonWardrobeData has no gender data");
    return GetItemPrice(GenderSpecificData->Wardrobe(gender).Item(id));
}

std::int32_t LMCommonWardrobeData::GetShopPrice(const WardrobeItem& item) const {
    const float factor = item.PriceMultiplier * LevelPrice(item);
    // Rounded after the remote factor: 1.5 x 25 x 2 gives 75, where doubling the rounded 38 would
    // give 76.
    return static_cast<std::int32_t>(std::ceil(factor * static_cast<float>(RemotePriceMultiplier())));
}

std::int32_t LMCommonWardrobeData::RemotePriceMultiplier() {
    const int remote = RemoteConfigManager::Instance().Config.GetInt(PriceMultiplierKey, 0);
    // A missing, zero or negative setting counts as 1, so it cannot make items free or their
    // prices negative.
    return remote > 0 ? remote : 1;
}

float LMCommonWardrobeData::LevelPrice(const WardrobeItem& item) const {
    // Levels count from 1 and Price from 0, so level 1 reads Price[0]. Level 0 must be refused, as
    // its index would be -1.
    if (item.AvailableLevel < 1 || static_cast<std::size_t>(item.AvailableLevel) > Price.size()) {
        throw std::out_of_range("wardrobe item " + std::to_string(item.ID) + " has level " +
                                std::to_string(item.AvailableLevel) + ", which has no price");
    }
    return static_cast<float>(Price[static_cast<std::size_t>(item.AvailableLevel - 1)]);
}

LMCommonWardrobeData LMCommonWardrobeData::Load(const std::filesystem::path& dataFolder,
                                                const std::optional<std::filesystem::path>& artFolder) {
    const std::filesystem::path file = dataFolder / DataFile;
    const WardrobeSpriteNames names(artFolder);
    return DataFile::Load(file, [&](DataReader& root) {
        LMCommonWardrobeData common;
        const std::filesystem::path genderData =
            DataAssetName::Read(root, "GenderSpecificData", file.parent_path());
        // The player's level count sizes the price list and is handed to the gender data too, so
        // both are read against the same number of levels.
        const std::size_t levels = VLPlayerData::followersRequired.size();
        common.Price = root.Array(
            "Price", [](DataReader& price) { return price.AsInt(0); }, levels, levels);
        common.GenderSpecificData =
            std::make_shared<const VLGenderSpecificData>(VLGenderSpecificData::Load(genderData, levels, names));
        return common;
    });
}

}  // namespace vellora
