#pragma once
#include <cstddef>
#include <cstdint>

#include "core/data/EnumName.h"

namespace vellora {

// The enumerations that classify catalogue items, reached as VLWardrobeData::ImageType and so on.
struct VLWardrobeEnums {
    // The kind of an item, which is also the avatar slot that wears it.
    enum class ImageType : std::int32_t {
        FullDress = 0,
        Top = 1,
        Bottom = 2,
        Shoes = 3,
        Hairstyle = 4,
        Glasses = 5,
        Necklace = 6,
        Hat = 7,
        Purse = 8,
        Leggings = 9,
        TopInner = 10,
        Scarf = 11,
        Lips = 12,
        Lens = 13,
        Hand = 14,
        Earrings = 15,
        Belt = 16,
        HandBag1 = 17,
        HandBag2 = 18,
        BottomInner = 19,
        BoeTie = 20,
        Turban = 21,
        Tie = 22,
        Beard = 23,
        Headgear = 24,
    };
    static constexpr std::size_t ImageTypeCount = 25;

    // The five options of the drawer, and the lines of the invoice.
    enum class WardrobeOptions : std::int32_t { Hairstyle = 0, Top = 1, Bottom = 2, Shoes = 3, Accessories = 4 };
    static constexpr std::size_t WardrobeOptionsCount = 5;

    // The headers of the drawer.
    enum class DressSubCategory : std::int32_t {
        FullDress = 0,
        Top = 1,
        Inner = 2,
        Pants = 3,
        Shorts = 4,
        Leggings = 5,
        Shoes = 6,
        Hairstyle = 7,
        Beard = 8,
        Tie = 9,
        HeadWear = 10,
        BoeTie = 11,
        EyeGlasses = 12,
        Purse = 13,
        Scarf = 14,
        Lips = 15,
        EyeMakeup = 16,
        Wrist = 17,
        Belt = 18,
        Earrings = 19,
        HeadGear = 20,
        Necklace = 21,
    };

    // An item's ownership for the player; Selected only colours a tile that is being worn.
    enum class WardrobeItemStatus : std::int32_t { Available = 0, NotPurchased = 1, NotAvailable = 2, Selected = 3 };
    static constexpr std::size_t WardrobeItemStatusCount = 4;

    // The kinds by name, as the data files write them.
    static constexpr EnumName<ImageType> ImageTypeNames[ImageTypeCount] = {
        {ImageType::FullDress, "FullDress"},   {ImageType::Top, "Top"},
        {ImageType::Bottom, "Bottom"},         {ImageType::Shoes, "Shoes"},
        {ImageType::Hairstyle, "Hairstyle"},   {ImageType::Glasses, "Glasses"},
        {ImageType::Necklace, "Necklace"},     {ImageType::Hat, "Hat"},
        {ImageType::Purse, "Purse"},           {ImageType::Leggings, "Leggings"},
        {ImageType::TopInner, "TopInner"},     {ImageType::Scarf, "Scarf"},
        {ImageType::Lips, "Lips"},             {ImageType::Lens, "Lens"},
        {ImageType::Hand, "Hand"},             {ImageType::Earrings, "Earrings"},
        {ImageType::Belt, "Belt"},             {ImageType::HandBag1, "HandBag1"},
        {ImageType::HandBag2, "HandBag2"},     {ImageType::BottomInner, "BottomInner"},
        {ImageType::BoeTie, "BoeTie"},         {ImageType::Turban, "Turban"},
        {ImageType::Tie, "Tie"},               {ImageType::Beard, "Beard"},
        {ImageType::Headgear, "Headgear"},
    };
};

}  // namespace vellora
