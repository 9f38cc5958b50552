#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/ui/Image.h"
#include "wardrobe/catalogue/VLGenderSpecificData.h"
#include "wardrobe/catalogue/WardrobeItem.h"
#include "wardrobe/stories/VLLocationData.h"

namespace vellora::wardrobetest {

using Gender = VLPlayerData::Gender;
using Type = VLWardrobeEnums::ImageType;

// An item of `type`: pictures "Tile{id}" and "Worn{id}" in colours of its own, level 1, suiting everything.
inline WardrobeItem Item(std::int32_t id, Type type) {
    WardrobeItem item;
    item.ID = id;
    item.Type = type;
    item.ImageSprite = "Tile" + std::to_string(id);
    item.GameSprite = "Worn" + std::to_string(id);
    item.Situation.assign(VLStoryData::SituationCount, true);
    item.SituationBonus.assign(VLStoryData::SituationCount, false);
    item.Location.assign(VLStoryData::LocationCount, true);
    item.LocationBonus.assign(VLStoryData::LocationCount, false);
    const float shade = static_cast<float>(id % 100) / 100.0f;
    item.Colors = {{"main", {shade, 0.5f, 0.5f, 1.0f}}, {"shade", {shade, 0.3f, 0.3f, 1.0f}}, {"accent", {1.0f, 1.0f, shade, 1.0f}}};
    return item;
}

// The gender data a test draws from: each catalogue as large as the game's starter ids need (female 100, male
// 120), every item a necklace unless `types` says otherwise, the starter items of their slot types; four tones
// per gender.
inline std::shared_ptr<VLGenderSpecificData> GenderData(const std::map<std::int32_t, WardrobeItem>& female = {},
                                                        const std::map<std::int32_t, WardrobeItem>& male = {}) {
    auto data = std::make_shared<VLGenderSpecificData>();
    const auto fill = [](VLWardrobeData& catalogue, std::int32_t size, std::map<std::int32_t, Type> starters,
                         const std::map<std::int32_t, WardrobeItem>& items) {
        for (std::int32_t id = 0; id < size; ++id) {
            const auto starter = starters.find(id);
            catalogue.WardrobeList.push_back(Item(id, starter == starters.end() ? Type::Necklace : starter->second));
        }
        for (const auto& [id, item] : items) catalogue.WardrobeList.at(static_cast<std::size_t>(id)) = item;
    };
    fill(data->WardrobeData[1], 100,
         {{0, Type::Hairstyle}, {41, Type::Lips}, {43, Type::Lens}, {66, Type::TopInner}, {67, Type::BottomInner}}, female);
    fill(data->WardrobeData[0], 120, {{60, Type::Hairstyle}, {116, Type::BottomInner}, {0, Type::Top}}, male);
    for (int tone = 0; tone < 4; ++tone) {
        const float level = 0.2f * static_cast<float>(tone + 1);
        data->FemaleSkinColor.push_back({{level, level, 0.5f, 1.0f}, {level, level, 0.5f, 1.0f}});
        data->MaleSkinColor.push_back({{0.5f, level, level, 1.0f}, {0.5f, level, level, 1.0f}});
    }
    return data;
}

// The wardrobe sprite `image` draws ("" for none), from its art file "wardrobe/<name>.svg".
inline std::string Picture(const engine::Image& image) {
    const std::string& file = image.ArtFile();
    const std::string prefix = "wardrobe/", suffix = ".svg";
    if (file.size() < prefix.size() + suffix.size() || !file.starts_with(prefix) || !file.ends_with(suffix)) return file;
    return file.substr(prefix.size(), file.size() - prefix.size() - suffix.size());
}

// Backgrounds "Background0" .. "Background15".
inline std::shared_ptr<VLLocationData> Backgrounds() {
    auto locations = std::make_shared<VLLocationData>();
    for (std::size_t i = 0; i < locations->locationSprite.size(); ++i) {
        locations->locationSprite[i] = "Background" + std::to_string(i);
    }
    return locations;
}

}  // namespace vellora::wardrobetest
