/*
 * Applies group settings to a subtree: alpha changes are clamped and marked, and interaction is
 * decided by looking up the tree.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
    alpha = alpha > 0.0f ? std::min(alpha, 1.0f) : 0.0f;  // NaN reads as transparent
    if (alpha_ == alpha) return;
    alpha_ = alpha;
    Node::MarkChanged();
}

void CanvasGroup::SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

bool CanvasGroup::AllowsInteraction(const Node& node) {
    for (const Node* at = &node; at; at = at->Parent()) {
        for (auto& component : at->Components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            // One enabled, non-interactable group at any level refuses; an interactable group
            // further down cannot override it.
            if (group && group->Enabled() && !group->interactable_) return false;
        }
    }
    return true;
}

}  // namespace engine
