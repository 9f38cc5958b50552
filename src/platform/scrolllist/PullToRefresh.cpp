/*
 * Turns the distances of a drag past either edge into indicator visibility and one event per
 * released pull. An end's indicator shows while its live distance reaches the threshold or while
 * its released pull waits for HideIndicator.
 */
#include "platform/scrolllist/PullToRefresh.h"

namespace platform {

void PullToRefresh::SetIndicators(engine::Node* top, engine::Node* bottom) {
    top_ = top;
    bottom_ = bottom;
    Show();
}

void PullToRefresh::Show() {
    auto show = [](engine::Node* indicator, bool shown) {
        if (indicator && indicator->ActiveSelf() != shown) indicator->SetActive(shown);
    };
    show(top_.Get(), waitingTop_ || pastTop_ >= threshold_);
    show(bottom_.Get(), waitingBottom_ || pastBottom_ >= threshold_);
}

void PullToRefresh::Track(float pastTop, float pastBottom) {
    pastTop_ = pastTop;
    pastBottom_ = pastBottom;
    Show();
}

void PullToRefresh::Release() {
    float sign = 0.0f;
    // The top is tested first and wins if both ends qualify. At the default threshold of 80, a
    // pull of exactly 80 counts.
    if (pastTop_ >= threshold_) {
        waitingTop_ = true;
        sign = 1.0f;
    } else if (pastBottom_ >= threshold_) {
        waitingBottom_ = true;
        sign = -1.0f;
    }
    // The waiting flags are set before the event is raised, so a listener may call HideIndicator
    // at once.
    pastTop_ = pastBottom_ = 0.0f;
    Show();
    // Raised for every pull, also while an earlier one waits: an answer that never came must not stop the
    // player from pulling again.
    if (sign != 0.0f) onPullReleased.Invoke(sign);
}

void PullToRefresh::HideIndicator() {
    waitingTop_ = waitingBottom_ = false;
    Show();
}

bool PullToRefresh::IndicatorShown() const { return waitingTop_ || waitingBottom_; }

void PullToRefresh::Remap(const engine::CloneMap& map) {
    top_ = map.Remap(top_);
    bottom_ = map.Remap(bottom_);
}

}  // namespace platform
