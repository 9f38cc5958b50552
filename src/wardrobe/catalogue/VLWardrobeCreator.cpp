#include "wardrobe/catalogue/VLWardrobeCreator.h"

#include <stdexcept>

#include "core/save/VLPlayerData.h"

namespace vellora {

namespace {

using Options = VLWardrobeData::WardrobeOptions;
using Sub = VLWardrobeData::DressSubCategory;
using Status = VLWardrobeData::WardrobeItemStatus;

// By ImageType value.
constexpr Options OptionOfType[VLWardrobeData::ImageTypeCount] = {
    Options::Top,         Options::Top,         Options::Bottom,      Options::Shoes,       Options::Hairstyle,
    Options::Accessories, Options::Accessories, Options::Accessories, Options::Accessories, Options::Bottom,
    Options::Top,         Options::Accessories, Options::Accessories, Options::Accessories, Options::Accessories,
    Options::Accessories, Options::Accessories, Options::Accessories, Options::Accessories, Options::Bottom,
    Options::Accessories, Options::Accessories, Options::Accessories, Options::Hairstyle,   Options::Accessories,
};
constexpr Sub SubCategoryOfType[VLWardrobeData::ImageTypeCount] = {
    Sub::FullDress, Sub::Top,      Sub::Pants,  Sub::Shoes,      Sub::Hairstyle, Sub::EyeGlasses, Sub::Necklace,
    Sub::HeadWear,  Sub::Purse,    Sub::Leggings, Sub::Inner,    Sub::Scarf,     Sub::Lips,       Sub::EyeMakeup,
    Sub::Wrist,     Sub::Earrings, Sub::Belt,   Sub::Purse,      Sub::Purse,     Sub::Inner,      Sub::BoeTie,
    Sub::HeadWear,  Sub::Tie,      Sub::Beard,  Sub::HeadGear,
};
// By DressSubCategory value.
constexpr const char* SubCategoryNames[] = {
    "Full Dress", "Top",         "Inner",      "Lowers", "Shorts", "Leggings", "Shoes",    "Hairstyle",
    "Beard",      "Tie",         "Head Wear",  "Boe Tie", "Eye Glasses", "Purse", "Scarf", "Lips",
    "Eye Makeup", "Wrist",       "Belt",       "Earrings", "Head Gear", "Necklace",
};
template <class Table>
auto Lookup(const Table& table, int value, const char* what) {
    if (value < 0 || static_cast<std::size_t>(value) >= std::size(table)) throw std::out_of_range(what);
    return table[value];
}

}  // namespace

void VLWardrobeCreator::OnInstantiated(const engine::CloneMap& map) { GenderSpecificData = map.Remap(GenderSpecificData); }

VLWardrobeCreator::WardrobeItemStatus VLWardrobeCreator::GetItemStatus(const WardrobeItem& item) const {
    if (VLPlayerData::GetPlayerLevel() < item.AvailableLevel) return Status::NotAvailable;
    const VLWardrobeData& catalogue = Catalogue();
    if (item.Purchased() || catalogue.IsPurchasedAtStart(item.ID)) return Status::Available;
    if (catalogue.IsAvailableAtStart(item.ID)) return Status::Available;
    return Status::NotPurchased;
}

VLWardrobeCreator::WardrobeOptions VLWardrobeCreator::GetWardrobeOption(ImageType type) {
    return Lookup(OptionOfType, static_cast<int>(type), "type");
}

VLWardrobeCreator::DressSubCategory VLWardrobeCreator::SubCategoryConverter(ImageType type) {
    return Lookup(SubCategoryOfType, static_cast<int>(type), "type");
}

std::string VLWardrobeCreator::DressSubCategoryName(DressSubCategory subCategory) {
    return Lookup(SubCategoryNames, static_cast<int>(subCategory), "subCategory");
}

const VLWardrobeData& VLWardrobeCreator::Catalogue() const {
    const VLGenderSpecificData* data = GenderSpecificData.Get();
    if (!data) throw std::logic_error("VLWardrobeCreator has no gender data");
    return data->Wardrobe(VLPlayerData::gender());
}

}  // namespace vellora
