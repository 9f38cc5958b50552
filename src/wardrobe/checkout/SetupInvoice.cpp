/*
 * Turns invoice lines into the labels, icons and buttons of the invoice popup. The lines are
 * summed by category before the popup is fetched, so a bad category throws with nothing opened.
 * The popup is remembered in a static reference shared by all instances, which lets
 * CloseOpenPopups work without one.
 */
#include "wardrobe/checkout/SetupInvoice.h"

#include <array>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/save/VLPlayerData.h"
#include "engine/Log.h"
#include "platform/views/Views.h"

namespace vellora {

void SetupInvoice::SetupView(const std::vector<InvoiceItem>& purchasedItems, std::int32_t totalAmount,
                             std::int32_t silverInBank, std::int32_t goldInBank, std::function<void()> action,
                             std::int32_t exchangeSilver, std::int32_t exchangeGold, bool /*showBuyGoldButton*/) {
    // Sums start at 0, so a category without lines still gets its label. Tops of 200 and 150 with
    // shoes of 100 give 0, 350, 0, 100, 0.
    std::array<std::int32_t, VLWardrobeData::WardrobeOptionsCount> sums{};
    for (const InvoiceItem& line : purchasedItems) {
        sums[static_cast<std::size_t>(GetPanelIndex(line.type))] += line.amount;
    }

    engine::Ref<platform::Popup> popup = platform::Views::Current().GetPopup(PopupName);
    if (!popup) {
        engine::Log::Error("Popup not exist!");
        return;
    }
    InvoicePopup = popup;

    std::vector<std::string> labels;
    for (std::int32_t sum : sums) labels.push_back(std::to_string(sum));
    for (std::int32_t value : {silverInBank, goldInBank, totalAmount, exchangeSilver, exchangeGold}) {
        labels.push_back(std::to_string(value));
    }
    popup->SetLabels(labels);

    // Without gender data the popup still opens, with its images left as they are.
    if (const VLGenderSpecificData* data = GenderSpecificData.Get()) {
        const std::size_t gender = VLGenderSpecificData::Index(VLPlayerData::gender());
        popup->SetImages({data->HairInvoiceIcon[gender], data->TopInvoiceIcon[gender], data->BottomInvoiceIcon[gender],
                          data->ShoesInvoiceIcon[gender], data->AccessoriesInvoiceIcon[gender]});
    }

    // Hiding comes before the action because the action may show the invoice again; the other way
    // round, the new showing could be hidden at once.
    popup->SetButtonActions({[popup, action = std::move(action)] {
                                 if (popup) popup->Hide();
                                 if (action) action();
                             },
                             [popup] {
                                 if (popup) popup->Hide();
                             }});
    popup->Show();
}

int SetupInvoice::GetPanelIndex(WardrobeOptions type) {
    // The range is checked here because SetupView uses the result directly as an array index.
    const auto index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(VLWardrobeData::WardrobeOptionsCount)) {
        throw std::out_of_range("type: Panel index not found for cloth type : " + std::to_string(index));
    }
    return index;
}

void SetupInvoice::CloseOpenPopups() {
    if (platform::Popup* popup = InvoicePopup.Get(); popup && popup->IsVisible()) popup->Hide();
}

}  // namespace vellora
