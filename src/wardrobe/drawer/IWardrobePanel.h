#pragma once
#include <optional>

#include "engine/Component.h"
#include "wardrobe/catalogue/VLWardrobeData.h"
#include "wardrobe/catalogue/WardrobeItem.h"

namespace vellora {

// What a wardrobe tile reports its clicks to: the drawer, which knows the tile's option, or a level card, whose
// tiles have none.
class IWardrobePanel : public engine::Component {
public:
    using WardrobeOptions = VLWardrobeData::WardrobeOptions;
    using WardrobeItemStatus = VLWardrobeData::WardrobeItemStatus;

    virtual void WardrobePanelClicked(const WardrobeItem& item, std::optional<WardrobeOptions> option,
                                      WardrobeItemStatus status) = 0;
    virtual void WardrobePanelClicked(const WardrobeItem& currentItem, WardrobeItemStatus currentStatus) = 0;
};

}  // namespace vellora
