/*
 * Reads one catalogue entry into a WardrobeItem and keeps the item's bought flag in the platform
 * settings. The flag is not read from the catalogue entry: both Purchased overloads go to the
 * settings under a key made from the ID, so copies of an item share one state.
 */
#include "wardrobe/catalogue/WardrobeItem.h"

#include <algorithm>

#include "engine/Log.h"
#include "platform/settings/Settings.h"
#include "wardrobe/catalogue/DataColor.h"

namespace vellora {

namespace {

using ImageType = VLWardrobeEnums::ImageType;

// The palette slots every item colours.
constexpr const char* ColorSlots[] = {"main", "shade", "accent"};

// `count` is passed as both limits, so a list must have exactly that many flags. Adding a
// situation or a location therefore means extending these lists in every item of the data.
std::vector<bool> ReadFlags(DataReader& item, std::string_view key, std::size_t count) {
    return item.Array(key, [](DataReader& flag) { return flag.AsBool(); }, count, count);
}

template <std::size_t N>
std::array<float, N> ReadFloats(DataReader& item, std::string_view key) {
    // N as both limits makes the values fit the fixed-size array they are copied into.
    const auto values = item.Array(key, [](DataReader& value) { return value.AsFloat(); }, N, N);
    std::array<float, N> result{};
    std::copy(values.begin(), values.end(), result.begin());
    return result;
}

}  // namespace

// Item 41 has the key WardrobeItemDataPurchased41. Changing the prefix or renumbering an item
// separates it from flags already stored.
std::string WardrobeItem::PurchasedKey(std::int32_t id) { return "WardrobeItemDataPurchased" + std::to_string(id); }

// Only a stored 1 means bought; the fallback 0 makes an item without a stored flag count as not
// bought.
bool WardrobeItem::Purchased() const { return platform::Settings::Current().GetInt(PurchasedKey(ID), 0) == 1; }

void WardrobeItem::Purchased(bool value) const {
    // A failed write is logged and not passed on, so the caller carries on without knowing that
    // the flag was not stored.
    if (!platform::Settings::Current().SetInt(PurchasedKey(ID), value ? 1 : 0)) {
        engine::Log::Error("The bought flag of wardrobe item " + std::to_string(ID) + " was not stored");
    }
}

WardrobeItem WardrobeItem::Read(DataReader& entry, std::size_t levels, const WardrobeSpriteNames& sprites) {
    WardrobeItem item;
    item.ID = entry.Int("ID");
    item.LocalPosition = ReadFloats<3>(entry, "LocalPosition");
    item.LocalRotation = ReadFloats<4>(entry, "LocalRotation");
    item.ImageHeight = entry.Float("ImageHeight", 0.0f);
    item.ImageWidth = entry.Float("ImageWidth", 0.0f);
    item.ImageSprite = sprites.Read(entry, "ImageSprite");
    item.Type = entry.EnumByName("Type", VLWardrobeEnums::ImageTypeNames);
    // Levels start at 1 because the price is looked up at Price[AvailableLevel - 1]: with 10
    // levels, 1 to 10 lead to indices 0 to 9.
    item.AvailableLevel = entry.Int("AvailableLevel", 1, static_cast<int>(levels));
    item.PriceMultiplier = entry.Float("PriceMultiplier", 0.0f);
    item.GameSprite = sprites.Read(entry, "GameSprite", true);
    item.MaskSprite = sprites.Read(entry, "MaskSprite", true);
    // Depends on Type, so it must stay below the line that reads it. Purse is not counted as a
    // handbag here, although the drawer shows all three kinds under one header.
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
    // The colours are stored under the slot names themselves, so a lookup in Colors has to use the
    // same strings as ColorSlots.
    entry.Object("Colors", [&item](DataReader& colors) {
        for (const char* slot : ColorSlots) item.Colors[slot] = DataColor::Read(colors, slot);
    });
    return item;
}

}  // namespace vellora
