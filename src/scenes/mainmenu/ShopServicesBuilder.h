#pragma once

namespace engine {
class Node;
}  // namespace engine

namespace vellora {

class VLShopManager;

// The shop on the main menu's services node: VLShopManager (VLShopManager::Instance()), which every payment
// goes through, wired to the shop panel, and the store gateway that credits what the platform store reports
// bought; the store's purchase sheet on the popup layer. Built after the panels and the popup layer.
class ShopServicesBuilder {
public:
    // The inline picture of money prices, under the data folder.
    static constexpr const char* MoneyPictureFile = "art/icons/money.svg";

    static VLShopManager& Build(engine::Node& services);
};

}  // namespace vellora
