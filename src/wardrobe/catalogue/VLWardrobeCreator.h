#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "wardrobe/catalogue/VLGenderSpecificData.h"
#include "wardrobe/catalogue/VLWardrobeData.h"

namespace vellora {

// Sorts the player's-gender catalogue for the drawer: per option, the items the player owns, may buy and has
// yet to unlock, each in catalogue order, and those again under the drawer's headers (one group per
// sub-category, placed where the first item of that sub-category stands in the catalogue). Also the fixed
// lookups from an item's kind to its drawer option and header, and the ownership status of an item.
class VLWardrobeCreator : public engine::Component {
public:
    using ImageType = VLWardrobeData::ImageType;
    using WardrobeOptions = VLWardrobeData::WardrobeOptions;
    using DressSubCategory = VLWardrobeData::DressSubCategory;
    using WardrobeItemStatus = VLWardrobeData::WardrobeItemStatus;
    using Items = std::vector<const WardrobeItem*>;

    struct ItemStruct {
        Items AvailableItems;
        Items NotPurchasedItems;
        Items NotAvailableItems;
    };
    struct SubCategoryStruct {
        Items ItemsList;
        DressSubCategory SubCategory = DressSubCategory::FullDress;
    };
    struct WardrobeStruct {
        std::vector<SubCategoryStruct> SubCategoryList;
        VLWardrobeData::WardrobeItemStatus Status = VLWardrobeData::WardrobeItemStatus::Available;
        VLWardrobeData::WardrobeOptions WardrobeOptions = VLWardrobeData::WardrobeOptions::Hairstyle;
    };

    static constexpr std::size_t optionsLength = VLWardrobeData::WardrobeOptionsCount;

    engine::Ref<const VLGenderSpecificData> GenderSpecificData;
    // By option: the option's items by status. The items live in GenderSpecificData.
    std::array<ItemStruct, optionsLength> ItemList;
    // By option (outer) and status Available, NotPurchased, NotAvailable, Selected (inner): the groups under
    // headers. Selected holds the owned items' groups again.
    std::vector<WardrobeStruct> WardrobeItemList;

    // Sorts the catalogue of the player's gender (anew after a change of gender).
    void InitWardrobe();
    // Sorts the catalogue again, once the remote content is loaded; before that nothing changes.
    void RefreshWardrobe();
    // The headers of the group (`status`, `option`) that hold an item, in group order.
    std::vector<DressSubCategory> GetSubtitle(WardrobeItemStatus status, WardrobeOptions option) const;
    // How many items the option has of `status`; std::out_of_range for Selected.
    int GetCount(WardrobeItemStatus status, WardrobeOptions option) const;
    // The list of `lists` that holds the items of `status` (Selected: the owned ones).
    static const Items& ItemsOf(const ItemStruct& lists, WardrobeItemStatus status);

    // The ownership of `item` for the player (first match): locked above the player's level; owned when bought
    // or bought at start; owned when shown as owned at start; otherwise to buy.
    WardrobeItemStatus GetItemStatus(const WardrobeItem& item) const;

    // The fixed tables; std::out_of_range for a value outside the enumeration.
    static WardrobeOptions GetWardrobeOption(ImageType type);
    static DressSubCategory SubCategoryConverter(ImageType type);
    static std::string DressSubCategoryName(DressSubCategory subCategory);

protected:
    void Start() override;
    void OnInstantiated(const engine::CloneMap& map) override;

private:
    const VLWardrobeData& Catalogue() const;
    void BuildGroups();
};

}  // namespace vellora
