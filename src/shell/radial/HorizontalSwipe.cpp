/*
 * Turns the touches of successive frames into one signed horizontal distance, given out in the
 * frame the finger lifts. It has to be asked every frame, since a touch's beginning that goes
 * unread leaves its release ignored.
 */
#include "shell/radial/HorizontalSwipe.h"

#include "engine/input/Input.h"

namespace vellora {

std::optional<float> HorizontalSwipe::Follow() {
    std::optional<float> swipe;
    for (int i = 0; i < engine::Input::TouchCount(); ++i) {
        const engine::Touch touch = engine::Input::GetTouch(i);
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                _touchStartPosition = _touchEndPosition = touch.position;
                began_ = true;
                break;
            case engine::TouchPhase::Moved: _touchEndPosition = touch.position; break;
            case engine::TouchPhase::Ended:
                if (!began_) break;
                began_ = false;
                // The moves of the frame that lifts the finger arrive with the release.
                _touchEndPosition = touch.position;
                // A finger that goes down at x 300 and lifts at x 200 gives 100; the opposite way
                // gives -100.
                swipe = _touchStartPosition.x - _touchEndPosition.x;
                break;
            default: break;
        }
    }
    return swipe;
}

void HorizontalSwipe::Reset() {
    began_ = false;
    _touchStartPosition = _touchEndPosition = {0.0f, 0.0f};
}

}  // namespace vellora
