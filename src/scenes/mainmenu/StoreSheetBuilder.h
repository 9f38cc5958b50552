#pragma once

namespace engine {
class Node;
}  // namespace engine

namespace vellora {

// The store's purchase sheet on a popup layer ("StoreSheet": the product, its price, "Buy" and "Cancel"),
// which the local store shows for every purchase while the layer lives. Once the layer is gone a purchase is
// cancelled.
class StoreSheetBuilder {
public:
    static constexpr const char* SheetName = "StoreSheet";

    static void Build(engine::Node& layer);
};

}  // namespace vellora
