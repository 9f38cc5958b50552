#pragma once
#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/Object.h"
#include "shell/popups/VLMessageDialogData.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace vellora {

// A message dialog with an icon, a title, a description, one button and a background button. Only its reset
// has behaviour; showing and closing one is left to the scene.
class MessageDialog : public engine::Component {
public:
    using Button1Delegate = std::function<void()>;
    using BackgroundButtonDelegate = std::function<void()>;

    bool debug = false;
    std::shared_ptr<VLMessageDialogData> MessageDialogData;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> description;
    engine::Ref<engine::Button> backgroundButton;
    engine::Ref<engine::Button> button1;
    engine::Ref<engine::Text> button1Text;

    // Removes every listener of `button1` and `backgroundButton`.
    void Reset();
    // The scene may bind to them; they do nothing.
    void ClosePanel() {}
    void DisplayMessageDialog() {}
};

}  // namespace vellora
