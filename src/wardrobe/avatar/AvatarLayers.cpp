#include "wardrobe/avatar/AvatarLayers.h"

#include <stdexcept>

namespace vellora {

namespace {

using Kind = AvatarLayers::Kind;
using Class = AvatarLayers::SlotClass;
using Type = AvatarLayers::ImageType;
using Layer = AvatarLayers::Layer;

constexpr Layer Slot(Type type, Class slotClass) { return {Kind::Slot, type, slotClass}; }

// Bags hang behind the body and their straps cross the hand; a scarf's mask lies over the hair; inner clothes
// lie under outer ones, shoes under the hems of bottoms, a full dress over tops and bottoms it hides anyway.
constexpr Layer Female[] = {
    {Kind::HandbagBack, Type::HandBag1},
    {Kind::HandbagBack, Type::HandBag2},
    {Kind::Body},
    Slot(Type::BottomInner, Class::Plain),
    Slot(Type::TopInner, Class::Plain),
    Slot(Type::Lips, Class::Plain),
    Slot(Type::Lens, Class::Plain),
    Slot(Type::Leggings, Class::Toggle),
    Slot(Type::Shoes, Class::Toggle),
    Slot(Type::Bottom, Class::Plain),
    Slot(Type::Top, Class::Plain),
    Slot(Type::FullDress, Class::Toggle),
    Slot(Type::Belt, Class::Toggle),
    Slot(Type::Necklace, Class::Toggle),
    Slot(Type::Hairstyle, Class::Plain),
    {Kind::HairMask, Type::Scarf},
    Slot(Type::Scarf, Class::Scarf),
    Slot(Type::Earrings, Class::Toggle),
    Slot(Type::Glasses, Class::Toggle),
    Slot(Type::Hat, Class::Toggle),
    Slot(Type::Headgear, Class::Toggle),
    Slot(Type::Purse, Class::Toggle),
    Slot(Type::HandBag1, Class::Handbag),
    Slot(Type::HandBag2, Class::Handbag),
    {Kind::Hand},
    Slot(Type::Hand, Class::Toggle),
    {Kind::HandbagFront, Type::HandBag1},
    {Kind::HandbagFront, Type::HandBag2},
};

// Ties lie on whatever top allows them; a beard under the hair, hats over it.
constexpr Layer Male[] = {
    {Kind::Body},
    Slot(Type::BottomInner, Class::Plain),
    Slot(Type::TopInner, Class::Plain),
    Slot(Type::Shoes, Class::Toggle),
    Slot(Type::Bottom, Class::Plain),
    Slot(Type::Top, Class::Toggle),
    Slot(Type::Tie, Class::Toggle),
    Slot(Type::BoeTie, Class::Toggle),
    Slot(Type::Belt, Class::Toggle),
    Slot(Type::Necklace, Class::Toggle),
    Slot(Type::Beard, Class::Toggle),
    Slot(Type::Hairstyle, Class::Plain),
    {Kind::HairMask, Type::Scarf},
    Slot(Type::Scarf, Class::Scarf),
    Slot(Type::Earrings, Class::Toggle),
    Slot(Type::Glasses, Class::Toggle),
    Slot(Type::Hat, Class::Toggle),
    Slot(Type::Turban, Class::Toggle),
    Slot(Type::Headgear, Class::Toggle),
    Slot(Type::Hand, Class::Toggle),
};

}  // namespace

std::span<const AvatarLayers::Layer> AvatarLayers::Of(VLPlayerData::Gender gender) {
    switch (gender) {
        case VLPlayerData::Gender::Female: return Female;
        case VLPlayerData::Gender::Male: return Male;
    }
    throw std::out_of_range("gender");
}

}  // namespace vellora
