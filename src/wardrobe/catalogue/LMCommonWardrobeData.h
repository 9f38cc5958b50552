#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "core/save/VLPlayerData.h"
#include "engine/Object.h"
#include "wardrobe/catalogue/VLGenderSpecificData.h"
#include "wardrobe/catalogue/WardrobeItem.h"

namespace vellora {

// The wardrobe's shared data: the gender data and the coin price of each unlock level (an item of level L costs
// Price[L - 1] before its own factor).
class LMCommonWardrobeData : public engine::Object {
public:
    using Gender = VLPlayerData::Gender;

    static constexpr const char* DataFile = "wardrobe/LMCommonWardrobeData.json";
    // The remote-configuration value the shop prices are multiplied by.
    static constexpr const char* PriceMultiplierKey = "price_multiplier";

    std::shared_ptr<const VLGenderSpecificData> GenderSpecificData;
    std::vector<std::int32_t> Price;

    // The base price: ceil(PriceMultiplier x Price[AvailableLevel - 1]), in single precision.
    std::int32_t GetItemPrice(const WardrobeItem& item) const;
    // The same for item `id` of `gender`'s catalogue.
    std::int32_t GetItemPrice(std::int32_t id, Gender gender) const;
    // The shop price, shown on tiles and charged at checkout: ceil(PriceMultiplier x Price[AvailableLevel - 1] x
    // R), in single precision and that order, R the remote "price_multiplier" read now; a missing, zero or
    // negative R counts as 1.
    std::int32_t GetShopPrice(const WardrobeItem& item) const;
    static std::int32_t RemotePriceMultiplier();

    // Reads the wardrobe's data from the data folder: this file (DataFile, one price per level) and the assets it
    // names beside it. Given the art folder, every sprite the data names must have its picture there
    // (WardrobeSpriteNames); without, names are not looked up. Throws DataError naming the file and the entry at fault: the game does not start without it.
    static LMCommonWardrobeData Load(const std::filesystem::path& dataFolder,
                                     const std::optional<std::filesystem::path>& artFolder);

private:
    float LevelPrice(const WardrobeItem& item) const;
};

}  // namespace vellora
