#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace vellora {

class RadialLayoutController;

// One button of a radial carousel: its picture, caption and action; it takes presses only while in front.
class RadialItemManager : public engine::Component {
public:
    engine::Ref<engine::Image> buttonImage;
    engine::Ref<engine::Text> buttonCaption;
    engine::Ref<engine::Button> radialButton;

    void Init(int index, const std::string& caption, const std::string& sprite, std::function<void()> action,
              bool showCaption, RadialLayoutController& controller);
    int Index() const { return _index; }

protected:
    void OnInstantiated(const engine::CloneMap& map) override;

private:
    std::function<void()> _buttonAction;
    int _index = 0;
    engine::Subscription activeChanged_;
};

}  // namespace vellora
