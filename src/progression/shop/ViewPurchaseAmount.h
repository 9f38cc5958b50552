#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "progression/shop/VLShopData.h"

namespace engine {
class Text;
}  // namespace engine

namespace vellora {

// The money packs' labels on the shop panel, filled once as the panel starts: per pack the money received
// (short form) and its list price ("$4.99").
class ViewPurchaseAmount : public engine::Component {
public:
    std::vector<engine::Ref<engine::Text>> ReceiveAmountTMP;
    std::vector<engine::Ref<engine::Text>> RealMoneyRequiredTMP;
    const VLShopData* shopData = nullptr;

    // "$" and the price in its shortest form: 4.99 is "$4.99", 5 is "$5".
    static std::string PriceText(float dollars);

protected:
    void Start() override;
};

}  // namespace vellora
