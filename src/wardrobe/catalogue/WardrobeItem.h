#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/Color.h"
#include "wardrobe/catalogue/VLWardrobeEnums.h"
#include "wardrobe/stories/VLStoryData.h"
#include "wardrobe/stories/WardrobeSpriteNames.h"

namespace vellora {

// One item of a gender's clothing catalogue (VLWardrobeData::WardrobeItem): its pictures, the avatar slot that
// wears it, when it unlocks and what it costs, how it fits a story, and its layering flags. Sprites are names
// in the sprite table. The record is read-only data; the one state kept about an item is its bought flag, in
// the device's stored settings under "WardrobeItemDataPurchased{ID}". The key carries no gender, so the two
// catalogues share the flag of equal ids.
struct WardrobeItem {
    using ImageType = VLWardrobeEnums::ImageType;

    std::int32_t ID = 0;                                  // = its index in the catalogue
    std::array<float, 3> LocalPosition{};                 // of the tile picture in a drawer tile
    std::array<float, 4> LocalRotation{0.0f, 0.0f, 0.0f, 1.0f};  // quaternion x, y, z, w
    float ImageHeight = 0.0f;
    float ImageWidth = 0.0f;
    std::string ImageSprite;                              // the tile picture; worn too when GameSprite is empty
    ImageType Type = ImageType::FullDress;
    std::int32_t AvailableLevel = 1;                      // first player level (from 1) that may wear and buy it
    float PriceMultiplier = 1.0f;
    std::string GameSprite;                               // the worn picture; empty: ImageSprite
    std::string MaskSprite;                               // a scarf's hair mask; may be empty
    std::vector<std::string> AdditionaSprites;            // a handbag's back (0) and front (1) layers
    std::vector<bool> Situation;                          // by VLStoryData::Situation: suits it
    std::vector<bool> SituationBonus;
    std::vector<bool> Location;                           // by VLStoryData::Location: suits it
    std::vector<bool> LocationBonus;
    bool MoveWristFrontLayer = false;
    bool ShirtHaveInner = false;                          // a male top an inner shirt may show with
    bool WearTie = false;                                 // a male top or inner shirt that allows a tie
    bool WearBoeTie = false;                              // ... a bow tie
    bool SetDressForward = false;
    // The colours of the item's pictures, by palette slot ("main", "shade", "accent"): one drawing serves every
    // item that shares its shape.
    std::map<std::string, engine::Color> Colors;

    // "WardrobeItemDataPurchased" followed by `id` in decimal.
    static std::string PurchasedKey(std::int32_t id);

    // The stored bought flag: true only when it is 1. Writing stores 1 or 0 (a write the store refuses is logged).
    bool Purchased() const;
    void Purchased(bool value) const;

    // Reads one item from the object `entry` stands on: levels from 1 to `levels`, fit lists of one entry per
    // situation and per location, three colours, two extra layers for a handbag, sprite names as `sprites` reads
    // them. The ID is read as it stands; where it must lie is the catalogue's to check. Throws DataError naming
    // the entry at fault.
    static WardrobeItem Read(DataReader& entry, std::size_t levels, const WardrobeSpriteNames& sprites);

    // The picture the avatar wears.
    const std::string& WornSprite() const { return GameSprite.empty() ? ImageSprite : GameSprite; }
};

}  // namespace vellora
