/*
 * Holds a fixed table of starter items for each gender and returns the one asked for as a view of
 * static data, so nothing is copied; a value matching neither case drops out of the switch to the
 * throw.
 */
#include "wardrobe/catalogue/StarterOutfit.h"

#include <stdexcept>

namespace vellora {

namespace {

using Type = VLWardrobeEnums::ImageType;

constexpr StarterOutfit::Item Female[] = {
    {0, Type::Hairstyle, true}, {41, Type::Lips, true},         {43, Type::Lens, true},
    {66, Type::TopInner, true}, {67, Type::BottomInner, true},
};
constexpr StarterOutfit::Item Male[] = {
    {60, Type::Hairstyle, true},
    {116, Type::BottomInner, true},
    {0, Type::Top, false},
};

}  // namespace

std::span<const StarterOutfit::Item> StarterOutfit::Of(VLPlayerData::Gender gender) {
    switch (gender) {
        case VLPlayerData::Gender::Female: return Female;
        case VLPlayerData::Gender::Male: return Male;
    }
    throw std::out_of_range("gender");
}

}  // namespace vellora
