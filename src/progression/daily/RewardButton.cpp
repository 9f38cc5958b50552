/*
 * Draws a tile's three states by switching nodes, skipping any part left unassigned. The tick node
 * also holds the opened state, as IsOpened reads it, so SetSelected closes an opened tile.
 */
#include "progression/daily/RewardButton.h"

namespace vellora {

namespace {

void Shown(const engine::Ref<engine::Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace

void RewardButton::SetSelected(bool flag) {
    Shown(selected, flag);
    Shown(notSelected, !flag);
    Shown(tick, false);
    if (button) button->SetInteractable(true);
    if (text) text->SetColor(closedColor);
}

void RewardButton::Open() {
    if (button) button->SetInteractable(false);
    Shown(selected, false);
    Shown(notSelected, false);
    Shown(tick, true);
    if (text) text->SetColor(openedColor);
}

}  // namespace vellora
