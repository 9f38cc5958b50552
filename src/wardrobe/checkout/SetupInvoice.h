#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "platform/views/Popup.h"
#include "wardrobe/catalogue/VLGenderSpecificData.h"

namespace vellora {

// Fills the invoice popup ("InvoicePopUp"): the cost per clothing category, the balances, the total and, when
// coins are short, the coins missing and the money they are exchanged for; the category icons of the player's
// gender; a pay button and a close button.
class SetupInvoice : public engine::Component {
public:
    using WardrobeOptions = VLWardrobeData::WardrobeOptions;

    static constexpr const char* PopupName = "InvoicePopUp";

    // One invoice line: a catalogue item, its category and its coin price.
    struct InvoiceItem {
        std::int32_t Id = 0;
        WardrobeOptions type = WardrobeOptions::Hairstyle;
        std::int32_t amount = 0;
        bool operator==(const InvoiceItem&) const = default;
    };

    // The invoice icons.
    engine::Ref<const VLGenderSpecificData> GenderSpecificData;

    // The popup last opened; null once it has gone.
    static inline engine::Ref<platform::Popup> InvoicePopup;

    // Opens the popup for `purchasedItems`: labels, in order, the five category sums (Hairstyle, Top, Bottom,
    // Shoes, Accessories), `silverInBank`, `goldInBank`, `totalAmount`, `exchangeSilver` and `exchangeGold`,
    // each a plain decimal integer; the five category icons of the player's gender. The first button closes
    // the popup and runs `action`, the second closes it. `showBuyGoldButton` changes nothing on the popup.
    // Without the template it logs "Popup not exist!" and shows nothing.
    void SetupView(const std::vector<InvoiceItem>& purchasedItems, std::int32_t totalAmount,
                   std::int32_t silverInBank, std::int32_t goldInBank, std::function<void()> action,
                   std::int32_t exchangeSilver, std::int32_t exchangeGold, bool showBuyGoldButton);

    // The label of category `type` among the five sums: the category's own number. std::out_of_range for any
    // other value.
    static int GetPanelIndex(WardrobeOptions type);
    // Closes the popup last opened, if it is still open.
    static void CloseOpenPopups();
};

}  // namespace vellora
