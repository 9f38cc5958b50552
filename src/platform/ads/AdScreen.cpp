/*
 * Runs one advert at a time, with finish_ as the state: set while an advert is on screen, empty
 * when idle. The mediation calls the presenter, Present stores the answer callback and starts the
 * countdown, Update swaps Skip for Close when it reaches zero, and End hides the view and answers.
 * Zero seconds left with finish_ still set means the played advert is waiting for Close.
 */
#include "platform/ads/AdScreen.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace platform {

namespace {

void SetActive(const engine::Ref<engine::Button>& button, bool active) {
    if (button) button->GetNode().SetActive(active);
}

}  // namespace

void AdScreen::PresentFor(LocalAdMediation& mediation) {
    mediation_ = &mediation;
    mediation.SetPresenter(
        [screen = engine::Ref<AdScreen>(this)](LocalAdMediation::Format, const std::string&,
                                               LocalAdMediation::Finish finish) {
            // LocalAdMediation copies the presenter when it serves a show, so a copy may be called
            // after SetPresenter({}); such a show is answered Failed instead of staying open.
            if (!screen) {
                finish(LocalAdMediation::Outcome::Failed);
                return;
            }
            screen->Present(std::move(finish));
        });
}

void AdScreen::Awake() {
    if (skip) skip->onClick.AddListener(engine::Guard(*this, [this] { End(LocalAdMediation::Outcome::Skipped); }));
    if (close) close->onClick.AddListener(engine::Guard(*this, [this] { End(LocalAdMediation::Outcome::Watched); }));
}

void AdScreen::Present(LocalAdMediation::Finish finish) {
    if (finish_) {
        engine::Log::Warning("An advert is already on screen; the next one is not shown");
        finish(LocalAdMediation::Outcome::Failed);
        return;
    }
    if (!view) {
        engine::Log::Error("The advert's view is missing; the advert is not shown");
        finish(LocalAdMediation::Outcome::Failed);
        return;
    }
    finish_ = std::move(finish);
    secondsLeft_ = PlaySeconds;
    SetActive(skip, true);
    SetActive(close, false);
    ShowCountdown();
    view->SetActive(true);
}

void AdScreen::Update() {
    if (!finish_ || secondsLeft_ <= 0.0f) return;
    secondsLeft_ -= engine::Time::UnscaledDeltaTime();
    if (secondsLeft_ <= 0.0f) {
        secondsLeft_ = 0.0f;
        SetActive(skip, false);
        SetActive(close, true);
    }
    ShowCountdown();
}

void AdScreen::ShowCountdown() {
    if (!countdown) return;
    // Rounds up so that 0 is not shown while time is left: 4.2 seconds read as 5 and 0.3 as 1.
    countdown->SetText(secondsLeft_ > 0.0f ? std::to_string(static_cast<int>(std::ceil(secondsLeft_))) : "");
}

void AdScreen::End(LocalAdMediation::Outcome outcome) {
    if (!finish_) return;
    // finish_ is emptied before the call, so that a callback leading back into End or Present
    // finds the screen idle. A moved-from std::function has an unspecified state, hence the
    // explicit nullptr.
    LocalAdMediation::Finish finish = std::move(finish_);
    finish_ = nullptr;
    if (view) view->SetActive(false);
    finish(outcome);
}

void AdScreen::OnDestroy() {
    if (mediation_) mediation_->SetPresenter({});
    End(LocalAdMediation::Outcome::Skipped);
}

}  // namespace platform
