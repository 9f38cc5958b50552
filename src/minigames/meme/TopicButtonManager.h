#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace vellora {

// One genre button of the topic panel: its name, its icon and the genre index it stands for.
class TopicButtonManager : public engine::Component {
public:
    int buttonID = 0;
    int cuntentID = 0;
    engine::Ref<engine::Text> topicText;
    engine::Ref<engine::Image> topicImage;
    engine::Ref<engine::Button> button;

    // Gives the button one tap action, calling `onButtonClick` with the genre the button stands for at the
    // time of the tap; a later set-up replaces it.
    void SetupButton(std::function<void(int)> onButtonClick);
};

}  // namespace vellora
