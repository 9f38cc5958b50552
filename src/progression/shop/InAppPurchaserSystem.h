#pragma once
#include <optional>
#include <set>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "platform/store/Store.h"
#include "progression/levels/LevelPackManager.h"
#include "progression/shop/VLShopManager.h"

namespace vellora {

// The store gateway: while enabled it hears the platform store's completed purchases and credits what was
// bought. "Premium Pack k" credits money pack k through the shop, "Level Pack k" level pack k; any other product, or a pack past the shop's
// list, grants nothing and is logged. A report the store repeats (the same transaction) grants once per run.
class InAppPurchaserSystem : public engine::Component {
public:
    engine::Ref<VLShopManager> shopManager;
    // Grants "Level Pack k" (pack k - 1).
    engine::Ref<LevelPackManager> levelPackManager;

    void PurchaseCompletedHandler(const platform::PurchaseReport& product);

    // The price of a store price text: the number after an optional currency sign ("$4.99" is 4.99); nothing
    // when the text holds no number, or more than one.
    static std::optional<float> ParsePrice(const std::string& text);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::set<std::string> granted_;
    engine::Subscription completed_;
};

}  // namespace vellora
