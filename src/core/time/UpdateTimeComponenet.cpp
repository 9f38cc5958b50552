/*
 * Keeps a label in step with a countdown timer. Progress is followed between OnEnable and
 * OnDisable, while completion stays subscribed from Start until OnDestroy, so disabling the
 * component stops the label updates but not OnTimeComplete.
 */
#include "core/time/UpdateTimeComponenet.h"

#include "core/time/TimerUtils.h"

namespace vellora {

void UpdateTimeComponenet::Start() {
    if (timeController) completed_ = timeController->CompletedCallback.Subscribe([this](int) { OnTimeComplete.Invoke(); });
}

void UpdateTimeComponenet::OnEnable() {
    if (timeController) {
        progress_ = timeController->InProgressCallback.Subscribe(
            [this](int, std::uint64_t start, std::uint64_t wait) { OnProgress(start, wait); });
    }
}

void UpdateTimeComponenet::OnDisable() { progress_.Reset(); }

void UpdateTimeComponenet::OnDestroy() { completed_.Reset(); }

void UpdateTimeComponenet::OnProgress(std::uint64_t start, std::uint64_t wait) {
    waitTimeInSeconds = TimerUtils::GetTotalSeconds(start, wait, 0);
    // The label is optional; waitTimeInSeconds is refreshed either way.
    if (timerText) timerText->SetText(TimerUtils::EvaluateTime(waitTimeInSeconds));
}

}  // namespace vellora
