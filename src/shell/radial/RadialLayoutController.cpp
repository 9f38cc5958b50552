/*
 * Builds a ring of buttons and turns it one place at a time. Setup makes or reuses the buttons,
 * puts button 0 in front and works out the angle between neighbours. Next and Previous, called by
 * the navigation buttons or by Update after a swipe, change the active index at once and start a
 * routine that moves the layout's start angle. Arrive ends the turn and raises
 * ActiveButtonChanged, from which the items learn which of them takes presses. `turning_` spans
 * that time and keeps a second turn from starting.
 */
#include "shell/radial/RadialLayoutController.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Routine.h"

namespace vellora {

namespace {

// To one decimal place, a half going to the even neighbour.
float OneDecimal(float value) { return std::nearbyint(value * 10.0f) / 10.0f; }

}  // namespace

void RadialLayoutController::Setup(const std::vector<std::string>& buttonTexts,
                                   const std::vector<std::string>& buttonImages,
                                   const std::vector<std::function<void()>>& buttonActions, bool displayCaptions,
                                   bool showIndicator, std::optional<bool> displayNavigationButtons,
                                   bool recycleButtons, std::optional<bool> scrollInfinitely) {
    const std::size_t count = buttonTexts.size();
    // Two is the least that works: with one button the last index would be 0, and the angle below
    // is divided by it.
    if (count != buttonImages.size() || count != buttonActions.size() || count < 2) return;
    // Listeners from outside go too and must subscribe again after Setup; the items do so in Init.
    ActiveButtonChanged.RemoveAllListeners();
    if (turning_) {
        // The ring starts over: the turn under way would go on towards a button of the old set.
        StopRoutine(turn_);
        turning_ = false;
        SetNavigationPressable(true);
    }

    engine::Engine& engine = engine::Engine::Current();
    if (!recycleButtons) {
        for (const auto& button : _radialButtons) {
            if (button) engine.Destroy(button->GetNode());
        }
        _radialButtons.clear();
    }
    // A button destroyed from outside is made again.
    std::erase_if(_radialButtons, [](const engine::Ref<RadialItemManager>& button) { return !button; });
    while (_radialButtons.size() > count) {
        engine.Destroy(_radialButtons.back()->GetNode());
        _radialButtons.pop_back();
    }
    engine::Node* holder = buttonsHolder.Get();
    engine::Node* item = radialItemTemplate.Get();
    while (_radialButtons.size() < count && holder && item) {
        auto* created = engine.Instantiate(*item, *holder).GetComponent<RadialItemManager>();
        if (!created) break;
        _radialButtons.emplace_back(created);
    }
    // The loop above also ends early when the holder or the template is null, so a short list is
    // caught here before Init uses it.
    if (_radialButtons.size() != count) {
        engine::Log::Error("RadialLayoutController: the button template carries no RadialItemManager");
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        _radialButtons[i]->Init(static_cast<int>(i), buttonTexts[i], buttonImages[i], buttonActions[i],
                                displayCaptions, *this);
        _radialButtons[i]->GetNode().SetName(buttonTexts[i]);
    }

    _activeButtonIndex = 0;
    _lastRadialButtonIndex = static_cast<int>(count) - 1;
    if (auto* layout = radialLayout.Get()) layout->SetStartAngle(0.0f);
    _rlCurrentAngle = 0.0f;
    swipe_.Reset();

    if (auto* text = indicatorText.Get()) {
        text->GetNode().SetActive(showIndicator);
        if (showIndicator) text->SetText("1 / " + std::to_string(count));
    }
    // An empty option keeps the value the component already has.
    if (displayNavigationButtons) showNavigationButtons = *displayNavigationButtons;
    if (scrollInfinitely) infiniteScroll = *scrollInfinitely;
    for (const auto& image : {nextImage, previousImage}) {
        if (image) image->GetNode().SetActive(showNavigationButtons);
    }
    _showIndicator = showIndicator;
    if (auto* button = nextButton.Get()) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this] { Next(); });
    }
    if (auto* button = previousButton.Get()) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this] { Previous(); });
    }

    const float arc = radialLayout ? radialLayout->MinAngle() : 0.0f;
    // An arc of 100 degrees with 4 buttons has 3 gaps: 33.33 is rounded to 33.3 degrees a turn.
    // Without a layout the angle is 0.
    _rlAngle = OneDecimal(arc / static_cast<float>(_lastRadialButtonIndex));
    // The layout steps its children the opposite way, so that a larger start angle brings the next one forward.
    if (auto* layout = radialLayout.Get()) layout->SetAngleStep(-_rlAngle);
}

void RadialLayoutController::Next() {
    if (turning_ || !radialLayout) return;
    if (_activeButtonIndex < _lastRadialButtonIndex) {
        _rlCurrentAngle = radialLayout->StartAngle();
        // The index runs ahead of the ring: it names the new button now, while listeners hear of
        // it only in Arrive.
        ++_activeButtonIndex;
        Turn(_rlCurrentAngle + _rlAngle);
    } else if (infiniteScroll) {
        // Past the last button the ring runs back over the whole arc to 0 instead of going one gap
        // further.
        _activeButtonIndex = 0;
        _rlCurrentAngle = _rlAngle;
        Turn(0.0f);
    }
}

void RadialLayoutController::Previous() {
    if (turning_ || !radialLayout) return;
    if (_activeButtonIndex > 0) {
        _rlCurrentAngle = radialLayout->StartAngle();
        --_activeButtonIndex;
        Turn(_rlCurrentAngle - _rlAngle);
    } else if (infiniteScroll) {
        // The mirror of the wrap in Next: from button 0 the ring runs forward over the whole arc
        // to the last button.
        _activeButtonIndex = _lastRadialButtonIndex;
        _rlCurrentAngle = radialLayout->MinAngle() - _rlAngle;
        Turn(radialLayout->MinAngle());
    }
}

void RadialLayoutController::Turn(float target) {
    turning_ = true;
    // Kept outside the routine so that OnDisable can still finish the turn.
    target_ = target;
    turn_ = StartRoutine(Turning(target));
}

engine::Routine RadialLayoutController::Turning(float target) {
    // The pause shrinks by a millisecond a step, so the first waits are about 4, 3 and 2 ms; once
    // it is used up, the ring makes one step a frame.
    float wait = 0.005f;
    for (;;) {
        // Fetched anew at each step, because the layout may go away during a wait.
        engine::RadialLayout* layout = radialLayout.Get();
        if (!layout) break;
        const float left = target - layout->StartAngle();
        // Close enough counts as there: with 0.3 degrees left and a tolerance of 0.5, the angle is
        // set to the target itself, so no remainder is carried into the next turn.
        if (std::abs(left) <= angleTolerance) {
            layout->SetStartAngle(target);
            break;
        }
        SetNavigationPressable(false);
        // The step is capped by what is left, so a tolerance smaller than the step cannot make the
        // ring swing past its target: with 0.3 degrees left it moves 0.3, not 0.5. The sign of
        // `left` gives the direction.
        layout->SetStartAngle(layout->StartAngle() + std::copysign(std::min(StepDegrees, std::abs(left)), left));
        wait -= 0.001f;
        if (wait > 0.0f) {
            co_await engine::WaitForSeconds{wait};
        } else {
            co_await engine::NextFrame{};
        }
    }
    // Reached without a layout as well, so the navigation buttons do not stay blocked.
    Arrive();
}

void RadialLayoutController::Arrive() {
    // Cleared before the event is raised, so a listener may ask for the next turn straight away.
    turning_ = false;
    SetNavigationPressable(true);
    if (_showIndicator) {
        if (auto* text = indicatorText.Get()) text->SetText(Indicator());
    }
    ActiveButtonChanged.Invoke(_activeButtonIndex);
}

void RadialLayoutController::SetNavigationPressable(bool pressable) {
    for (const auto& button : {nextButton, previousButton}) {
        if (button) button->SetInteractable(pressable);
    }
}

std::string RadialLayoutController::Indicator() const {
    return std::to_string(_activeButtonIndex + 1) + " / " + std::to_string(_radialButtons.size());
}

void RadialLayoutController::OnDisable() {
    // A finger still down is forgotten, so lifting it after the carousel is shown again turns
    // nothing.
    swipe_.Reset();
    // The turn's routine stops with the component: the ring lands where the turn was going, so that it shows
    // again with the announced button in front.
    if (!turning_) return;
    if (auto* layout = radialLayout.Get()) layout->SetStartAngle(target_);
    Arrive();
}

void RadialLayoutController::Update() {
    if (const auto swipe = swipe_.Follow()) {
        // A swipe from x 300 to x 200 gives 100, more than 80, and calls Next; one of exactly 80
        // either way does nothing.
        if (*swipe > SwipeDistance) Next();
        if (*swipe < -SwipeDistance) Previous();
    }
}

}  // namespace vellora
