/*
 * Each frame the node's rect is intersected with the screen rect, and the result goes through one
 * remembered flag, so only changes are logged.
 */
#include "core/devtools/ObjectVisibleChecker.h"

#include "engine/Geometry.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Screen.h"

namespace vellora {

void ObjectVisibleChecker::OnEnable() { laidOut_ = false; }

void ObjectVisibleChecker::LateUpdate() {
    if (!laidOut_) {
        laidOut_ = true;
        return;
    }
    const engine::Rect screen{0.0f, 0.0f, static_cast<float>(engine::Screen::Width()),
                              static_cast<float>(engine::Screen::Height())};
    const engine::Rect overlap = GetNode().WorldRect().Intersect(screen);
    // A rect that merely touches the screen edge overlaps with zero width or height and counts as
    // out of view.
    See(overlap.width > 0.0f && overlap.height > 0.0f);
}

void ObjectVisibleChecker::OnDisable() { See(false); }

void ObjectVisibleChecker::See(bool seen) {
    if (seen == seen_) return;
    seen_ = seen;
    engine::Log::Debug(seen ? "OnBecameVisible" : "OnBecomeInisible");
}

}  // namespace vellora
