#pragma once

namespace engine {
class Node;
}

namespace vellora {

// The dress-up checkout's popup template, "InvoicePopUp": a card with a line per clothing category (its icon,
// its name and its cost in coins), the player's coins and money, the total, the coins missing and the money
// they are exchanged for, a "Pay" button and a close button. Its slots, in order: labels for the five category
// costs (Hairstyle, Top, Bottom, Shoes, Accessories), the coins, the money, the total, the coins missing and the
// exchange price; images for the five category icons; buttons "Pay" and close.
class InvoicePopupBuilder {
public:
    // Builds and registers the template under `layer`.
    static void Build(engine::Node& layer);
};

}  // namespace vellora
