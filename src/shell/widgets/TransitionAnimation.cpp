/*
 * Plays the open and close states of a style panel. Expand activates the panel before playing,
 * while Close just plays its state and leaves the node active. Both go through PlayState, which
 * looks the animator up on every call. With isOpenAtStart, Awake makes the panel opaque and Start
 * schedules the close.
 */
#include "shell/widgets/TransitionAnimation.h"

#include <string>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"

namespace vellora {

void TransitionAnimation::Awake() {
    if (!isOpenAtStart || !stylePanel) return;
    if (auto* group = stylePanel->GetComponent<engine::CanvasGroup>()) group->SetAlpha(1.0f);
}

void TransitionAnimation::Start() {
    if (isOpenAtStart) StartRoutine(CloseNextFrame());
}

engine::Routine TransitionAnimation::CloseNextFrame() {
    co_await engine::NextFrame{};
    Close();
}

void TransitionAnimation::Expand() {
    if (stylePanel) stylePanel->SetActive(true);
    PlayState(StyleExpand);
}

void TransitionAnimation::Close() { PlayState(StyleClose); }

void TransitionAnimation::PlayState(const char* state) {
    // An unset panel and a panel without an animator end the same way: a warning, with lastPanel
    // and lastAnimator left as they were.
    engine::Animator* animator = stylePanel ? stylePanel->GetComponent<engine::Animator>() : nullptr;
    if (!animator) {
        engine::Log::Warning(std::string("TransitionAnimation: no style panel animator to play \"") + state + "\"");
        return;
    }
    lastPanel = stylePanel;
    lastAnimator = animator;
    animator->Play(state);
}

void TransitionAnimation::OnInstantiated(const engine::CloneMap& map) {
    stylePanel = map.Remap(stylePanel);
    lastPanel = map.Remap(lastPanel);
    lastAnimator = map.Remap(lastAnimator);
}

}  // namespace vellora
