#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/data/DataReader.h"
#include "engine/Object.h"
#include "wardrobe/catalogue/VLWardrobeEnums.h"
#include "wardrobe/catalogue/WardrobeItem.h"
#include "wardrobe/stories/WardrobeSpriteNames.h"

namespace vellora {

// The clothing catalogue of one gender. An item's id is its index in WardrobeList (ids of the two genders name
// different items). Besides the items it names the starter lists: items bought when the player first chooses
// the gender, and items the drawer shows as owned without a bought flag.
class VLWardrobeData : public engine::Object, public VLWardrobeEnums {
public:
    using WardrobeItem = vellora::WardrobeItem;

    std::vector<std::int32_t> PurchasedAtStart;
    std::vector<std::int32_t> AvaliableAtStart;
    std::vector<WardrobeItem> WardrobeList;

    // Whether `id` names an item of this catalogue.
    bool Contains(std::int32_t id) const;
    // The item `id`; std::out_of_range when there is none.
    const WardrobeItem& Item(std::int32_t id) const;

    // Marks every item whose ID is `id` as bought; an id no item has changes nothing.
    void PurchaseWithID(std::int32_t id) const;
    // Buys the items of PurchasedAtStart, in list order (the player's first choice of this gender).
    void AddAvailableAtStart() const;
    bool IsPurchasedAtStart(std::int32_t id) const;
    bool IsAvailableAtStart(std::int32_t id) const;

    // Reads a catalogue from the object `root` stands on: every id equal to its position, levels from 1 to
    // `levels`, fit lists of one entry per situation and per location, three colours per item, two extra layers
    // per handbag, start lists of catalogue ids; sprite names as `sprites` reads them. Throws DataError naming the
    // entry at fault.
    static VLWardrobeData Read(DataReader& root, std::size_t levels, const WardrobeSpriteNames& sprites);
};

}  // namespace vellora
