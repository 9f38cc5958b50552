#pragma once

namespace engine {
class Node;
}  // namespace engine

namespace vellora {

class LMPopupPanel;
struct LMPopupElements;

// The popup panel switched per kind: a card with the title and the close icon, and for each kind its
// background and its content of texts, bars, pictures and buttons from the element maps. `card` is made
// on `popupPanel`, the panel component on `host`.
class LMPopupPanelViewBuilder {
public:
    static constexpr const char* CardName = "LMPopupPanel";

    static LMPopupPanel& Build(engine::Node& host, engine::Node& popupPanel, const LMPopupElements& elements);
};

}  // namespace vellora
