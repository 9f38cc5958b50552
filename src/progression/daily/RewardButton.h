#pragma once

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Color.h"
#include "engine/ui/Text.h"

namespace vellora {

// One tile of the daily reward board: drawn selected (the next to open), not selected, or opened with its tick.
class RewardButton : public engine::Component {
public:
    engine::Ref<engine::Node> selected;
    engine::Ref<engine::Node> notSelected;
    engine::Ref<engine::Node> tick;
    engine::Ref<engine::Text> text;
    engine::Color openedColor;
    engine::Color closedColor;
    engine::Ref<engine::Button> button;

    void SetSelected(bool flag);
    // Drawn opened; what the tile pays the board credits.
    void Open();

    bool IsOpened() const { return tick && tick->ActiveSelf(); }
    bool IsSelected() const { return selected && selected->ActiveSelf(); }
};

}  // namespace vellora
