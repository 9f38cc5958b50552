#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "wardrobe/catalogue/VLGenderSpecificData.h"
#include "wardrobe/catalogue/VLWardrobeData.h"

namespace vellora {

// What the wardrobe knows of an item for the player: its ownership status (from the player's-gender catalogue
// of GenderSpecificData), and the fixed lookups from an item's kind to its drawer option and drawer header.
class VLWardrobeCreator : public engine::Component {
public:
    using ImageType = VLWardrobeData::ImageType;
    using WardrobeOptions = VLWardrobeData::WardrobeOptions;
    using DressSubCategory = VLWardrobeData::DressSubCategory;
    using WardrobeItemStatus = VLWardrobeData::WardrobeItemStatus;

    engine::Ref<const VLGenderSpecificData> GenderSpecificData;

    // The ownership of `item` for the player (first match): locked above the player's level; owned when bought
    // or bought at start; owned when shown as owned at start; otherwise to buy.
    WardrobeItemStatus GetItemStatus(const WardrobeItem& item) const;

    // The fixed tables; std::out_of_range for a value outside the enumeration.
    static WardrobeOptions GetWardrobeOption(ImageType type);
    static DressSubCategory SubCategoryConverter(ImageType type);
    static std::string DressSubCategoryName(DressSubCategory subCategory);

protected:
    void OnInstantiated(const engine::CloneMap& map) override;

private:
    const VLWardrobeData& Catalogue() const;
};

}  // namespace vellora
