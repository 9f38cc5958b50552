/*
 * Places, moves and hides a single reusable tap hint. The first Create makes it from the template,
 * later ones move it after a delay, and hiding keeps the node for the next call.
 */
#include "posting/reward/TapController.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Node.h"

namespace vellora {

engine::Routine TapController::Create(engine::Node& parent, float rotation, float height, float width,
                                      float extraDelay) {
    engine::Ref<engine::Node> target(&parent);
    if (!hint_) {
        if (!hintTemplate) co_return;
        engine::Node& made = engine::Engine::Current().Instantiate(*hintTemplate, parent);
        made.Rect().anchoredPosition = {};
        made.Rect().rotation = rotation;
        hint_ = &made;
    } else {
        co_await engine::WaitForSeconds{MoveDelay};
        // Either node may have gone during the wait, so both are checked again.
        if (!hint_ || !target) co_return;
        hint_->SetParent(*target);
    }
    hint_->SetActive(true);
    hint_->Rect().sizeDelta = {width, height};
    co_await engine::WaitForSeconds{extraDelay + SettleTime};
}

void TapController::DisableIfNotNull() {
    if (hint_) hint_->SetActive(false);
}

void TapController::TapClicked() { DisableIfNotNull(); }

bool TapController::IsImageUpsideDown() const {
    if (!hint_) return false;
    // Drops sign and full turns: -180 and 540 both give 180, while 360 gives 0.
    const float turn = std::fmod(std::fabs(hint_->Rect().rotation), 360.0f);
    return turn == 180.0f;
}

}  // namespace vellora
