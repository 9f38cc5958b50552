/*
 * Shows the rating dialog and turns its answer into an effect. RequestRateGame and ForceRateGame
 * both go through ShowDialog, and both the dialog's callback and RatingCallback end in Apply, so
 * an answer has the same effect whichever way it comes. Apply is static and gets the settings
 * manager as an argument, which lets it run without this component.
 */
#include "shell/settings/RatingSystem.h"

#include <string>

#include "engine/Log.h"
#include "platform/mobile/Browser.h"
#include "shell/analytics/SendAnalyticsEvent.h"
#include "shell/settings/RatingSettingsManager.h"
#include "shell/settings/VLSettingsManager.h"

namespace vellora {

using platform::RatingAnswer;

void RatingSystem::RequestRateGame() {
    if (platform::RatingDialog::Current().CanRequestRating()) ShowDialog();
}

void RatingSystem::ForceRateGame() {
    // There is no CanRequestRating check, so this prompts even after a refusal or a rating has
    // switched requests off.
    ShowDialog();
    SendAnalyticsEvent(ANALYTICS_EVENTS::RATE_BUTTON_CLICKED);
}

void RatingSystem::RatingCallback(RatingAnswer answer) { Apply(answer, SettingsManager.Get()); }

// The callback holds a copy of the reference, not this component, and calls Get when the answer
// arrives rather than when the dialog opens.
void RatingSystem::ShowDialog() {
    // The answer comes later; the player's refusal must be kept even if this screen has gone by then, so only
    // the feedback form depends on what is still there.
    platform::RatingDialog::Current().ShowRatingDialog(
        [settings = SettingsManager](RatingAnswer answer) { Apply(answer, settings.Get()); });
}

void RatingSystem::Apply(RatingAnswer answer, VLSettingsManager* settings) {
    switch (answer) {
        case RatingAnswer::Refuse:
            SendAnalyticsEvent(ANALYTICS_EVENTS::RATING_REFUSED);
            platform::RatingDialog::Current().DisableRatingRequests();
            return;
        case RatingAnswer::Postpone:
            SendAnalyticsEvent(ANALYTICS_EVENTS::RATING_POSTPONE);
            return;
        case RatingAnswer::Feedback:
            SendAnalyticsEvent(ANALYTICS_EVENTS::RATING_FEEDBACK);
            // The answer is reported before this check, so it is counted even when no form can be
            // opened.
            if (settings) {
                settings->FeedbackButton();
            } else {
                engine::Log::Warning("RatingSystem: no settings manager to open the feedback form with");
            }
            return;
        case RatingAnswer::Rate:
            SendAnalyticsEvent(ANALYTICS_EVENTS::RATING_RATE);
            platform::Browser::Current().OpenURL(RatingSettingsManager::GooglePlayStoreURL());
            platform::RatingDialog::Current().DisableRatingRequests();
            return;
    }
    engine::Log::Warning("RatingSystem: unknown rating answer " + std::to_string(static_cast<int>(answer)) +
                         "; ignored");
}

}  // namespace vellora
