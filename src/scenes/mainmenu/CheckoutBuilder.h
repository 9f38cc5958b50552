#pragma once
#include <functional>

namespace engine {
class Node;
}

namespace vellora {

class InvoiceCalculator;
class VLAvatarDressupManager;

// The dress-up game's checkout on `node` (a node of the dress-up panel): SetupInvoice and InvoiceCalculator over
// the game data, invoicing what `avatar` wears. `pressCamera` is the game's camera press, run after a payment
// went through. The invoice opens the popup template "InvoicePopUp" (InvoicePopupBuilder).
class CheckoutBuilder {
public:
    static InvoiceCalculator& Build(engine::Node& node, VLAvatarDressupManager& avatar,
                                    std::function<void()> pressCamera);
};

}  // namespace vellora
