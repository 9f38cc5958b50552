#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/layout/RadialLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/radial/HorizontalSwipe.h"
#include "shell/radial/RadialItemManager.h"

namespace vellora {


// A carousel of buttons on an arc: the arc turns to bring one button at a time to the front, by the previous
// and next buttons or a horizontal swipe, with an optional page indicator and optional wrap-around. Only the
// button in front takes presses. A turn moves the layout's start angle half a degree a step, each step a
// little quicker, and lands exactly on its target; a turn asked for while one runs is refused, so the ring
// always stops with a button in front.
class RadialLayoutController : public engine::Component {
public:
    // A swipe longer than this (canvas units) turns the ring.
    static constexpr float SwipeDistance = 80.0f;
    static constexpr float StepDegrees = 0.5f;

    engine::Ref<engine::Node> buttonsHolder;
    engine::Ref<engine::Node> radialItemTemplate;  // carries a RadialItemManager
    engine::Ref<engine::Button> previousButton;
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::RadialLayout> radialLayout;
    engine::Ref<engine::Text> indicatorText;
    engine::Ref<engine::Image> nextImage;
    engine::Ref<engine::Image> previousImage;
    bool showNavigationButtons = false;
    float angleTolerance = 0.5f;
    bool infiniteScroll = true;
    // Raised with the front button's index after each turn.
    engine::Event<int> ActiveButtonChanged;

    // Lays out one button per text. Lists of different lengths or of fewer than two entries change nothing.
    void Setup(const std::vector<std::string>& buttonTexts, const std::vector<std::string>& buttonImages,
               const std::vector<std::function<void()>>& buttonActions, bool displayCaptions, bool showIndicator,
               std::optional<bool> displayNavigationButtons, bool recycleButtons,
               std::optional<bool> scrollInfinitely);
    void Next();
    void Previous();

    const std::vector<engine::Ref<RadialItemManager>>& Buttons() const { return _radialButtons; }
    int ActiveButtonIndex() const { return _activeButtonIndex; }
    float TurnAngle() const { return _rlAngle; }
    bool Turning() const { return turning_; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Turn(float target);
    engine::Routine Turning(float target);
    void Arrive();
    void SetNavigationPressable(bool pressable);
    std::string Indicator() const;

    std::vector<engine::Ref<RadialItemManager>> _radialButtons;
    int _activeButtonIndex = 0;
    int _lastRadialButtonIndex = 0;
    HorizontalSwipe swipe_;
    float _rlCurrentAngle = 0.0f;
    bool _showIndicator = false;
    float _rlAngle = 0.0f;
    bool turning_ = false;
    float target_ = 0.0f;
    engine::RoutineHandle turn_ = 0;
};

}  // namespace vellora
