/*
 * Scales the node in over one second: 0.5 s up, 0.3 s down and 0.2 s up again.
 */
#include "shell/widgets/AppearAnimation.h"

#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/tween/Tween.h"

namespace vellora {

void AppearAnimation::Start() {
    engine::Node& node = GetNode();
    // Saved before Appear writes zero into it. A scale of 1 gives a reduced scale of 1 - 0.2 =
    // 0.8.
    scale = node.Rect().localScale;
    reduced_scale = {scale.x - scale.x / 5.0f, scale.y - scale.y / 5.0f};
    if (node.ActiveInHierarchy()) StartRoutine(Appear());
}

engine::Routine AppearAnimation::Appear() {
    engine::Node& node = GetNode();
    appearing_ = true;
    node.Rect().localScale = {0.0f, 0.0f};
    engine::Tween::ScaleTo(node, scale, 0.5f);
    co_await engine::WaitForSeconds{0.5f};
    engine::Tween::ScaleTo(node, reduced_scale, 0.3f);
    co_await engine::WaitForSeconds{0.3f};
    // appearing_ drops only when this last tween ends, so a disable before that still restores the
    // scale.
    engine::Tween::ScaleTo(node, scale, 0.2f, engine::Ease::OutQuad,
                           engine::Guard(*this, [this] { appearing_ = false; }));
}

void AppearAnimation::OnDisable() {
    if (!appearing_) return;
    appearing_ = false;
    engine::Node& node = GetNode();
    // The tweens go first, as one still running would write over the restored scale.
    engine::Tween::KillAll(node);
    node.Rect().localScale = scale;
}

}  // namespace vellora
