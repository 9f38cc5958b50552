/*
 * Keeps the rebuilder's watch list in step with which controllers are enabled, and marks the
 * layout at each switch.
 */
#include "engine/layout/LayoutController.h"

#include "engine/layout/LayoutRebuilder.h"

namespace engine {

bool LayoutController::DependsOn(const Node&) const { return false; }

void LayoutController::OnEnable() {
    LayoutRebuilder::Watch(*this);
    SetDirty();
}

void LayoutController::OnDisable() {
    LayoutRebuilder::Unwatch(*this);
    // Forgets the last size, so it isn't compared after enabling again.
    laidOutSize_ = {-1.0f, -1.0f};
    SetDirty();
}

void LayoutController::SetDirty() {
    if (Attached()) LayoutRebuilder::MarkLayoutForRebuild(GetNode());
}

}  // namespace engine
