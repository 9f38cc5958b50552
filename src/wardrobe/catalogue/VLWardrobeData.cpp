#include "wardrobe/catalogue/VLWardrobeData.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "wardrobe/catalogue/DataColor.h"

namespace vellora {

namespace {

using ImageType = VLWardrobeEnums::ImageType;

// The palette slots every item colours.
constexpr const char* ColorSlots[] = {"main", "shade", "accent"};

std::vector<bool> ReadFlags(DataReader& item, std::string_view key, std::size_t count) {
    return item.Array(key, [](DataReader& flag) { return flag.AsBool(); }, count, count);
}

template <std::size_t N>
std::array<float, N> ReadFloats(DataReader& item, std::string_view key) {
    const auto values = item.Array(key, [](DataReader& value) { return value.AsFloat(); }, N, N);
    std::array<float, N> result{};
    std::copy(values.begin(), values.end(), result.begin());
    return result;
}

WardrobeItem ReadItem(DataReader& entry, std::size_t position, std::size_t levels, const WardrobeSpriteNames& sprites) {
    WardrobeItem item;
    item.ID = entry.Int("ID");
    if (item.ID < 0 || static_cast<std::size_t>(item.ID) != position) {
        entry.Fail("ID", std::to_string(item.ID) + " stands at position " + std::to_string(position));
    }
    item.LocalPosition = ReadFloats<3>(entry, "LocalPosition");
    item.LocalRotation = ReadFloats<4>(entry, "LocalRotation");
    item.ImageHeight = entry.Float("ImageHeight", 0.0f);
    item.ImageWidth = entry.Float("ImageWidth", 0.0f);
    item.ImageSprite = sprites.Read(entry, "ImageSprite");
    item.Type = entry.EnumByName("Type", VLWardrobeEnums::ImageTypeNames);
    item.AvailableLevel = entry.Int("AvailableLevel", 1, static_cast<int>(levels));
    item.PriceMultiplier = entry.Float("PriceMultiplier", 0.0f);
    item.GameSprite = sprites.Read(entry, "GameSprite", true);
    item.MaskSprite = sprites.Read(entry, "MaskSprite", true);
    const bool handbag = item.Type == ImageType::HandBag1 || item.Type == ImageType::HandBag2;
    item.AdditionaSprites = entry.Array(
        "AdditionaSprites", [&sprites](DataReader& name) { return sprites.ReadValue(name); }, handbag ? 2 : 0);
    item.Situation = ReadFlags(entry, "Situation", VLStoryData::SituationCount);
    item.SituationBonus = ReadFlags(entry, "SituationBonus", VLStoryData::SituationCount);
    item.Location = ReadFlags(entry, "Location", VLStoryData::LocationCount);
    item.LocationBonus = ReadFlags(entry, "LocationBonus", VLStoryData::LocationCount);
    item.MoveWristFrontLayer = entry.Bool("MoveWristFrontLayer");
    item.ShirtHaveInner = entry.Bool("ShirtHaveInner");
    item.WearTie = entry.Bool("WearTie");
    item.WearBoeTie = entry.Bool("WearBoeTie");
    item.SetDressForward = entry.Bool("SetDressForward");
    entry.Object("Colors", [&item](DataReader& colors) {
        for (const char* slot : ColorSlots) item.Colors[slot] = DataColor::Read(colors, slot);
    });
    return item;
}

std::vector<std::int32_t> ReadIds(DataReader& root, std::string_view key) {
    return root.Array(key, [](DataReader& id) { return id.AsInt(); });
}

bool Lists(const std::vector<std::int32_t>& ids, std::int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

bool VLWardrobeData::Contains(std::int32_t id) const {
    return id >= 0 && static_cast<std::size_t>(id) < WardrobeList.size();
}

const WardrobeItem& VLWardrobeData::Item(std::int32_t id) const {
    if (!Contains(id)) throw std::out_of_range("no wardrobe item " + std::to_string(id));
    return WardrobeList[static_cast<std::size_t>(id)];
}

void VLWardrobeData::PurchaseWithID(std::int32_t id) const {
    for (const WardrobeItem& item : WardrobeList) {
        if (item.ID == id) item.Purchased(true);
    }
}

void VLWardrobeData::AddAvailableAtStart() const {
    for (const std::int32_t id : PurchasedAtStart) PurchaseWithID(id);
}

bool VLWardrobeData::IsPurchasedAtStart(std::int32_t id) const { return Lists(PurchasedAtStart, id); }

bool VLWardrobeData::IsAvailableAtStart(std::int32_t id) const { return Lists(AvaliableAtStart, id); }

VLWardrobeData VLWardrobeData::Read(DataReader& root, std::size_t levels, const WardrobeSpriteNames& sprites) {
    VLWardrobeData catalogue;
    catalogue.PurchasedAtStart = ReadIds(root, "PurchasedAtStart");
    catalogue.AvaliableAtStart = ReadIds(root, "AvaliableAtStart");
    std::size_t position = 0;
    catalogue.WardrobeList = root.Array("WardrobeList", [&](DataReader& entry) {
        return ReadItem(entry, position++, levels, sprites);
    });
    // The start lists stand before the items in the file; their ids are checked once the items are known.
    const auto checkIds = [&](std::string_view list, const std::vector<std::int32_t>& ids) {
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (!catalogue.Contains(ids[i])) {
                root.Fail(list, "entry " + std::to_string(i) + ", " + std::to_string(ids[i]) + ", is no catalogue id");
            }
        }
    };
    checkIds("PurchasedAtStart", catalogue.PurchasedAtStart);
    checkIds("AvaliableAtStart", catalogue.AvaliableAtStart);
    return catalogue;
}

}  // namespace vellora
