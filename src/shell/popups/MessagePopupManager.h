#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Color.h"
#include "shell/popups/MessagePopupType.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace vellora {

// The toast: a timed banner with a head line, a body text and an icon and colour for its kind. It sits on the
// toast's own view, so hiding that view (or deactivating it) stops its timer too.
class MessagePopupManager : public engine::Component {
public:
    static constexpr const char* ViewCategory = "WelcomeScreen";
    static constexpr const char* ViewName = "MessagePopup Panel";

    engine::Ref<engine::Text> popupHeader;
    engine::Ref<engine::Text> popupBody;
    engine::Ref<engine::Image> popupImage;
    // The toast's card; its art's colour slot `StripeSlot` shows the kind's colour too. May be absent.
    engine::Ref<engine::Image> popupCard;
    static constexpr const char* StripeSlot = "stripe";
    std::string successSprite;
    std::string warningSprite;
    std::string errorSprite;
    engine::Color _successColor = Rgba(66, 180, 77, 255);
    engine::Color _warningColor = Rgba(255, 107, 0, 255);
    engine::Color _errorColor = Rgba(238, 60, 60, 255);
    bool _active = false;

    // Shows a toast for `durationInSeconds` seconds of game time. A toast already showing is taken away at once,
    // without its exit animation, and its timer can no longer hide the new one.
    void ShowPopup(MessagePopupType popupType, const std::string& popupHeadText, const std::string& popupBodyText,
                   float durationInSeconds);
    // Starts hiding the toast now (animated).
    void HidePopup();

private:
    static constexpr engine::Color Rgba(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

    engine::Routine HideAfter(float seconds);

    engine::RoutineHandle timer_ = 0;
};

}  // namespace vellora
