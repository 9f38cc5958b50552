/*
 * Reads the catalogue of one gender and answers questions about its items. Read insists that each
 * item's ID equals its position in WardrobeList, and Contains and Item depend on this when they
 * use an id as an index. Bought flags are kept by the items in the settings and not in the
 * catalogue, which is why const methods can set them.
 */
#include "wardrobe/catalogue/VLWardrobeData.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace vellora {

namespace {

std::vector<std::int32_t> ReadIds(DataReader& root, std::string_view key) {
    return root.Array(key, [](DataReader& id) { return id.AsInt(); });
}

bool Lists(const std::vector<std::int32_t>& ids, std::int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

bool VLWardrobeData::Contains(std::int32_t id) const {
    return id >= 0 && static_cast<std::size_t>(id) < WardrobeList.size();
}

const WardrobeItem& VLWardrobeData::Item(std::int32_t id) const {
    if (!Contains(id)) throw std::out_of_range("no wardrobe item " + std::to_string(id));
    return WardrobeList[static_cast<std::size_t>(id)];
}

void VLWardrobeData::PurchaseWithID(std::int32_t id) const {
    for (const WardrobeItem& item : WardrobeList) {
        if (item.ID == id) item.Purchased(true);
    }
}

void VLWardrobeData::AddAvailableAtStart() const {
    // An id listed twice does no harm, as it only sets the same flag again.
    for (const std::int32_t id : PurchasedAtStart) PurchaseWithID(id);
}

bool VLWardrobeData::IsPurchasedAtStart(std::int32_t id) const { return Lists(PurchasedAtStart, id); }

bool VLWardrobeData::IsAvailableAtStart(std::int32_t id) const { return Lists(AvaliableAtStart, id); }

VLWardrobeData VLWardrobeData::Read(DataReader& root, std::size_t levels, const WardrobeSpriteNames& sprites) {
    VLWardrobeData catalogue;
    catalogue.PurchasedAtStart = ReadIds(root, "PurchasedAtStart");
    catalogue.AvaliableAtStart = ReadIds(root, "AvaliableAtStart");
    std::size_t position = 0;
    catalogue.WardrobeList = root.Array("WardrobeList", [&](DataReader& entry) {
        WardrobeItem item = WardrobeItem::Read(entry, levels, sprites);
        // `position` counts the items already read, so the third entry must have ID 2. This rules
        // out gaps, duplicates and reordered entries together.
        if (item.ID < 0 || static_cast<std::size_t>(item.ID) != position) {
            entry.Fail("ID", std::to_string(item.ID) + " stands at position " + std::to_string(position));
        }
        ++position;
        return item;
    });
    // The start lists stand before the items in the file; their ids are checked once the items are known.
    const auto checkIds = [&](std::string_view list, const std::vector<std::int32_t>& ids) {
        // Contains compares with the size of WardrobeList: with 120 items, ids 0 to 119 pass and
        // 120 is refused. The entry number in the message counts from 0.
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (!catalogue.Contains(ids[i])) {
                root.Fail(list, "entry " + std::to_string(i) + ", " + std::to_string(ids[i]) + ", is no catalogue id");
            }
        }
    };
    checkIds("PurchasedAtStart", catalogue.PurchasedAtStart);
    checkIds("AvaliableAtStart", catalogue.AvaliableAtStart);
    return catalogue;
}

}  // namespace vellora
