/*
 * Fills in the toast's texts, colour and icon, shows its view and starts a timer that hides it
 * again. `_active` and `timer_` are shared by the methods: a new toast first clears the one before
 * it, and hiding, by a caller or by the timer, clears both. They must change together, or an old
 * timer could hide a newer toast.
 */
#include "shell/popups/MessagePopupManager.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/views/Views.h"

namespace vellora {

void MessagePopupManager::ShowPopup(MessagePopupType popupType, const std::string& popupHeadText,
                                    const std::string& popupBodyText, float durationInSeconds) {
    platform::Views& views = platform::Views::Current();
    if (_active) {
        StopRoutine(timer_);
        timer_ = 0;
        _active = false;
        views.Hide(ViewCategory, ViewName, true);
    }

    if (engine::Text* header = popupHeader.Get()) header->SetText(popupHeadText);
    if (engine::Text* body = popupBody.Get()) body->SetText(popupBodyText);

    // Success is the starting choice, so a value other than Error or Warning gets the success
    // look.
    engine::Color color = _successColor;
    const std::string* sprite = &successSprite;
    if (popupType == MessagePopupType::Error) {
        color = _errorColor;
        sprite = &errorSprite;
    } else if (popupType == MessagePopupType::Warning) {
        color = _warningColor;
        sprite = &warningSprite;
    }
    if (engine::Text* header = popupHeader.Get()) header->SetColor(color);
    if (engine::Image* image = popupImage.Get()) image->SetSprite(*sprite);
    if (engine::Image* card = popupCard.Get()) card->SetSlotColors({{StripeSlot, color}});

    views.Show(ViewCategory, ViewName);
    _active = true;
    // Showing the view made this component live again, so the timer can run on it.
    timer_ = StartRoutine(HideAfter(durationInSeconds));
}

void MessagePopupManager::HidePopup() {
    platform::Views::Current().Hide(ViewCategory, ViewName);
    _active = false;
    StopRoutine(timer_);
    timer_ = 0;
}

engine::Routine MessagePopupManager::HideAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    // This routine is the timer itself, so its handle is cleared first; HidePopup would otherwise
    // stop the routine that is calling it.
    timer_ = 0;
    HidePopup();
}

}  // namespace vellora
