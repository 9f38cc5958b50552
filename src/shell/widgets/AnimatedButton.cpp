/*
 * Sets the click trigger on the animator at each press, or logs a warning and does nothing more
 * when there is none.
 */
#include "shell/widgets/AnimatedButton.h"

#include "engine/Log.h"
#include "engine/anim/Animator.h"

namespace vellora {

void AnimatedButton::OnButtonClick() {
    if (!animator) {
        engine::Log::Warning("AnimatedButton: no animator to play the click on");
        return;
    }
    animator->SetTrigger(ClickedTrigger);
}

void AnimatedButton::OnInstantiated(const engine::CloneMap& map) { animator = map.Remap(animator); }

}  // namespace vellora
