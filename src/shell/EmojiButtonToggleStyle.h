#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "shell/ButtonStatus.h"

namespace vellora {

class CustomButtonController;

// The look of a face option: the face picture follows the option's state.
class EmojiButtonToggleStyle : public engine::Component {
public:
    engine::Ref<CustomButtonController> ButtonController;
    engine::Ref<engine::Image> emojiImage;
    std::string activeSprite;
    std::string disabledSprite;

    // Shows the look of `status`; a value that is not a ButtonStatus is logged and leaves the look as it is.
    void Apply(ButtonStatus status);

protected:
    void Start() override;
    void OnInstantiated(const engine::CloneMap& map) override;

private:
    engine::Subscription listening_;
};

}  // namespace vellora
