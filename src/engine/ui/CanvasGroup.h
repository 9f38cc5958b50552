#pragma once
#include "engine/Component.h"

namespace engine {

class Node;

// Settings for a whole subtree: an alpha multiplied into everything drawn below, whether controls below are
// interactable and whether graphics below can be hit by the pointer. Nested groups combine.
class CanvasGroup : public Component {
public:
    float Alpha() const { return alpha_; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks);

    // No enabled group on `node` or above it forbids interaction.
    static bool AllowsInteraction(const Node& node);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace engine
