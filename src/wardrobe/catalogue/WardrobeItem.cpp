#include "wardrobe/catalogue/WardrobeItem.h"

#include "engine/Log.h"
#include "platform/settings/Settings.h"

namespace vellora {

std::string WardrobeItem::PurchasedKey(std::int32_t id) { return "WardrobeItemDataPurchased" + std::to_string(id); }

bool WardrobeItem::Purchased() const { return platform::Settings::Current().GetInt(PurchasedKey(ID), 0) == 1; }

void WardrobeItem::Purchased(bool value) const {
    if (!platform::Settings::Current().SetInt(PurchasedKey(ID), value ? 1 : 0)) {
        engine::Log::Error("The bought flag of wardrobe item " + std::to_string(ID) + " was not stored");
    }
}

}  // namespace vellora
