#pragma once
#include <string>

#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "shell/widgets/ButtonToggleStyle.h"

namespace vellora {

// The look of a face option: the face picture follows the option's state.
class EmojiButtonToggleStyle : public ButtonToggleStyle {
public:
    engine::Ref<engine::Image> emojiImage;
    std::string activeSprite;
    std::string disabledSprite;

protected:
    void OnInstantiated(const engine::CloneMap& map) override;
    void Show(bool selected) override;
};

}  // namespace vellora
