/*
 * Puts the two checkout components on one node and connects them to each other, to the shared game
 * data and to the avatar being dressed.
 */
#include "scenes/mainmenu/CheckoutBuilder.h"

#include <utility>

#include "engine/Node.h"
#include "scenes/boot/GameDataAssets.h"
#include "wardrobe/checkout/InvoiceCalculator.h"
#include "wardrobe/checkout/SetupInvoice.h"

namespace vellora {

InvoiceCalculator& CheckoutBuilder::Build(engine::Node& node, VLAvatarDressupManager& avatar,
                                          std::function<void()> pressCamera) {
    auto& setup = node.AddComponent<SetupInvoice>();
    setup.GenderSpecificData = &GameDataAssets::GenderData();
    auto& invoice = node.AddComponent<InvoiceCalculator>();
    invoice.PlayerData = &GameDataAssets::PlayerData();
    invoice.AvatarDressupManager = &avatar;
    invoice.CommonWardrobeData = &GameDataAssets::Wardrobe();
    // The invoice keeps a pointer to its sibling, so SetupInvoice is added and given its data
    // first.
    invoice.setupInvoice = &setup;
    // Moved rather than copied; the parameter must not be used after this line.
    invoice.pressCamera = std::move(pressCamera);
    return invoice;
}

}  // namespace vellora
