#pragma once
#include <string>

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace vellora {

class VLNavigationSystem;
class VLShopManager;

// The shop panel: two tabs that scroll to its sections, the money packs the platform store sells ("MoneyPacks/
// Pack{i}", each with its amount and its list price on the buy button) and the coin packs bought with money
// ("CoinPacks/Pack{i}", the coins and the money price). Its buttons reach the shop through
// VLShopManager::Instance().
class ShopPanelBuilder {
public:
    static constexpr const char* SectionsPath = "Content/Packs/Content";
    static constexpr const char* MoneyPacksName = "MoneyPacks";
    static constexpr const char* CoinPacksName = "CoinPacks";

    static engine::Node& Build(engine::Node& screen, const std::string& name, VLNavigationSystem& navigation);
    // Gives `shop` the panel's scrolled content, its sections' places in it and the coin packs' labels.
    static void Connect(VLShopManager& shop, engine::Scene& scene);
};

}  // namespace vellora
