/*
 * Fills the money pack labels from the shop's table when the component starts, formatting each
 * list price as dollars; packs without a label are skipped.
 */
#include "progression/shop/ViewPurchaseAmount.h"

#include <charconv>
#include <clocale>

#include "core/util/LargeNumberHelper.h"
#include "engine/ui/Text.h"

namespace vellora {

std::string ViewPurchaseAmount::PriceText(float dollars) {
    char digits[32];
    // to_chars gives the shortest digits that read back as the same float, so 4.99f does not
    // become 4.98999977. It writes no terminator, hence the string built from both ends.
    const auto end = std::to_chars(digits, digits + sizeof digits, dollars).ptr;
    std::string text(digits, end);
    // In the device's own number format, as the other numbers on screen.
    const char* point = std::localeconv()->decimal_point;
    // With a decimal comma 4.99 becomes "$4,99"; a whole price has no point to replace.
    if (const auto dot = text.find('.'); dot != std::string::npos && point && *point) text.replace(dot, 1, point);
    return "$" + text;
}

void ViewPurchaseAmount::Start() {
    if (!shopData) return;
    const auto& packs = shopData->PremiumPacks;
    for (std::size_t i = 0; i < packs.size(); ++i) {
        if (i < ReceiveAmountTMP.size() && ReceiveAmountTMP[i]) {
            ReceiveAmountTMP[i]->SetText(LargeNumberHelper::LargeNumberShortner(packs[i].PremiumAmount));
        }
        if (i < RealMoneyRequiredTMP.size() && RealMoneyRequiredTMP[i]) {
            RealMoneyRequiredTMP[i]->SetText(PriceText(packs[i].MoneyRequired));
        }
    }
}

}  // namespace vellora
