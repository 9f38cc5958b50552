#pragma once
#include <memory>

namespace engine {
class Node;
}  // namespace engine

namespace vellora {

class VLPopupPanel;
struct VLPopupPanelData;

// The popup panel filled from its data asset: a card of fixed parts (top with the close button, raw icon,
// icon, title, description, share buttons, up to three bottom buttons) whose heights the data sets. The card
// is made on `popupPanel`, the panel component on `host`.
class VLPopupPanelViewBuilder {
public:
    static constexpr const char* CardName = "VLPopupPanel";

    static VLPopupPanel& Build(engine::Node& host, engine::Node& popupPanel,
                               std::shared_ptr<const VLPopupPanelData> data);
};

}  // namespace vellora
