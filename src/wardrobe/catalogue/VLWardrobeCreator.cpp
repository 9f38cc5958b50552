/*
 * Sorts the catalogue of the player's gender into lists by drawer option and status, then regroups
 * those lists by sub-category for the drawer's headers. RefreshWardrobe fills ItemList, and
 * BuildGroups derives WardrobeItemList from it, so the two must be rebuilt together. Both hold
 * pointers into the catalogue and are usable only as long as it stays in place. GetCount and
 * GetSubtitle answer from the last refresh, while GetItemStatus works from the current level and
 * bought flags.
 */
#include "wardrobe/catalogue/VLWardrobeCreator.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "core/save/VLPlayerData.h"
#include "core/services/Global.h"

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
// Several kinds can share a header: Purse, HandBag1 and HandBag2 all stand under Purse. Inner
// occurs under two options, since OptionOfType puts TopInner in Top and BottomInner in Bottom.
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
// The statuses of the groups of one option, in the order WardrobeItemList keeps them.
constexpr Status GroupStatuses[] = {Status::Available, Status::NotPurchased, Status::NotAvailable, Status::Selected};

// Checks the index against the table's own size before reading; `what` becomes the text of the
// exception, so callers pass the name of their parameter.
template <class Table>
auto Lookup(const Table& table, int value, const char* what) {
    if (value < 0 || static_cast<std::size_t>(value) >= std::size(table)) throw std::out_of_range(what);
    return table[value];
}

}  // namespace

void VLWardrobeCreator::Start() { InitWardrobe(); }

void VLWardrobeCreator::OnInstantiated(const engine::CloneMap& map) { GenderSpecificData = map.Remap(GenderSpecificData); }

void VLWardrobeCreator::InitWardrobe() {
    // Emptied here as well as in RefreshWardrobe, which returns early until the remote content is
    // loaded. Without this, the items of the previous gender would stay listed in the meantime.
    ItemList = {};
    WardrobeItemList.clear();
    RefreshWardrobe();
}

void VLWardrobeCreator::RefreshWardrobe() {
    if (!Global::isRemoteAssetsLoaded) return;
    // Fetched before the lists are cleared, so that if the gender data is missing the exception
    // leaves the old lists as they were.
    const VLWardrobeData& catalogue = Catalogue();
    ItemList = {};
    for (const WardrobeItem& item : catalogue.WardrobeList) {
        ItemStruct& lists = ItemList[static_cast<std::size_t>(GetWardrobeOption(item.Type))];
        switch (GetItemStatus(item)) {
            case Status::Available: lists.AvailableItems.push_back(&item); break;
            case Status::NotPurchased: lists.NotPurchasedItems.push_back(&item); break;
            // GetItemStatus returns Available, NotPurchased or NotAvailable and never Selected, so
            // this branch receives the locked items only.
            default: lists.NotAvailableItems.push_back(&item); break;
        }
    }
    BuildGroups();
}

// Adds an entry for every pair of option and status, 5 x 4 = 20 in all, even when it has no items,
// because GetSubtitle finds an entry by its position.
void VLWardrobeCreator::BuildGroups() {
    WardrobeItemList.clear();
    for (std::size_t option = 0; option < optionsLength; ++option) {
        for (const Status status : GroupStatuses) {
            WardrobeStruct entry;
            entry.Status = status;
            entry.WardrobeOptions = static_cast<Options>(option);
            for (const WardrobeItem* item : ItemsOf(ItemList[option], status)) {
                const Sub sub = SubCategoryConverter(item->Type);
                // Searching the groups made so far keeps them in order of first appearance: items
                // of kinds Top, FullDress, Top give a group Top with two items, then a group
                // FullDress with one.
                auto group = std::find_if(entry.SubCategoryList.begin(), entry.SubCategoryList.end(),
                                          [sub](const SubCategoryStruct& g) { return g.SubCategory == sub; });
                if (group == entry.SubCategoryList.end()) {
                    // The iterator returned by insert has to replace `group`, as growing the
                    // vector may move its elements and invalidate the old one.
                    group = entry.SubCategoryList.insert(entry.SubCategoryList.end(), SubCategoryStruct{{}, sub});
                }
                group->ItemsList.push_back(item);
            }
            WardrobeItemList.push_back(std::move(entry));
        }
    }
}

std::vector<VLWardrobeCreator::DressSubCategory> VLWardrobeCreator::GetSubtitle(WardrobeItemStatus status,
                                                                                 WardrobeOptions option) const {
    // The casts to an unsigned type turn a negative value into a very large one, so a single
    // comparison for each argument covers both ends of the range.
    const auto statusIndex = static_cast<std::size_t>(status), optionIndex = static_cast<std::size_t>(option);
    if (statusIndex >= std::size(GroupStatuses) || optionIndex >= optionsLength) {
        throw std::out_of_range("status or option");
    }
    // Follows the order in which BuildGroups adds entries: Bottom (2) with NotAvailable (2) is
    // entry 2 x 4 + 2 = 10. It holds because GroupStatuses lists the statuses by rising value, so
    // reordering either one breaks the lookup.
    const std::size_t index = optionIndex * std::size(GroupStatuses) + statusIndex;
    std::vector<DressSubCategory> headers;
    // The list is empty until a refresh has run with the remote content loaded; there are no
    // headers to show then.
    if (index >= WardrobeItemList.size()) return headers;
    for (const SubCategoryStruct& group : WardrobeItemList[index].SubCategoryList) {
        if (!group.ItemsList.empty()) headers.push_back(group.SubCategory);
    }
    return headers;
}

int VLWardrobeCreator::GetCount(WardrobeItemStatus status, WardrobeOptions option) const {
    // Refused because ItemsOf answers Selected with the owned items, whose number would pass for a
    // count of selected ones.
    if (status == Status::Selected) throw std::out_of_range("status");
    const auto index = static_cast<std::size_t>(option);
    if (index >= optionsLength) throw std::out_of_range("option");
    return static_cast<int>(ItemsOf(ItemList[index], status).size());
}

VLWardrobeCreator::WardrobeItemStatus VLWardrobeCreator::GetItemStatus(const WardrobeItem& item) const {
    // Tested before ownership, so even a bought item is locked above the player's level. At level
    // 3 an item of level 3 is open and one of level 4 is not.
    if (VLPlayerData::GetPlayerLevel() < item.AvailableLevel) return Status::NotAvailable;
    // The start lists belong to the player's current gender, so `item` must come from that
    // gender's catalogue; in the other one the same ID names a different item.
    const VLWardrobeData& catalogue = Catalogue();
    // An ID in PurchasedAtStart counts as owned even if its bought flag has not been stored.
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
    // The gender is read anew on each call, so a change of gender takes effect here at once, while
    // the sorted lists keep the old items until they are rebuilt.
    return data->Wardrobe(VLPlayerData::gender());
}

const VLWardrobeCreator::Items& VLWardrobeCreator::ItemsOf(const ItemStruct& lists, WardrobeItemStatus status) {
    switch (status) {
        case Status::Available:
        case Status::Selected: return lists.AvailableItems;
        case Status::NotPurchased: return lists.NotPurchasedItems;
        case Status::NotAvailable: return lists.NotAvailableItems;
    }
    // Reached only by a value outside the enumeration, as each of the four statuses returns above.
    throw std::out_of_range("status");
}

}  // namespace vellora
