/*
 * Fits a text slot to its box through the anchors alone, so whatever the slot showed or measured
 * before is fully replaced.
 */
#include "minigames/meme/MemeOverlay.h"

#include "engine/Node.h"
#include "engine/ui/Text.h"

namespace vellora {

void MemeOverlay::Show(engine::Text& slot, const std::string& text, engine::Color colour, engine::Vector2 minPos,
                       engine::Vector2 maxPos) {
    engine::Node& node = slot.GetNode();
    node.SetActive(true);
    slot.SetText(text);
    slot.SetColor(colour);
    engine::RectTransform& rect = node.Rect();
    rect.anchorMin = minPos;
    rect.anchorMax = maxPos;
    // With no offset and no extra size the box is exactly the area between the anchors; values
    // left from an earlier use would shift or stretch it.
    rect.anchoredPosition = {};
    rect.sizeDelta = {};
}

}  // namespace vellora
