/*
 * RateGame reports the click, then lets the platform dialog decide the path: if a rating can still
 * be requested the dialog opens and its answer arrives in RatingCallback, otherwise the store page
 * opens in the browser. Nothing is kept between calls. An answer is only reported here, whereas
 * RatingSystem also acts on it.
 */
#include "shell/settings/RatingSettingsManager.h"

#include "engine/Log.h"
#include "platform/config/Configuration.h"
#include "platform/mobile/Browser.h"
#include "shell/analytics/SendAnalyticsEvent.h"

namespace vellora {

std::string RatingSettingsManager::GooglePlayStoreURL() {
    return StorePagePrefix + platform::Configuration::GetString(PackageIdKey, DefaultPackageId);
}

const platform::RatingDialogTexts& RatingSettingsManager::DialogTexts() {
    // The strings are matched to the fields of RatingDialogTexts by position, so their order
    // matters. The object is built on the first call and later calls return the same one.
    static const platform::RatingDialogTexts texts{
        "Rate Us",
        "How did we do? We would love if you gave us a rating.",
        "We apologize that our game did not satisfy your expectations. This is on us!",
        "Thank you so much for taking the time to leave us this amazing review.",
        "Maybe later",
        "Skip Rating",
        "Rate",
        "Cancel",
        "Submit Feedback",
    };
    return texts;
}

void RatingSettingsManager::RateGame() {
    SendAnalyticsEvent(ANALYTICS_EVENTS::RATE_BUTTON_CLICKED);
    platform::RatingDialog& dialog = platform::RatingDialog::Current();
    if (!dialog.CanRequestRating()) {
        platform::Browser::Current().OpenURL(GooglePlayStoreURL());
        return;
    }
    dialog.ShowRatingDialog(DialogTexts(), &RatingSettingsManager::RatingCallback);
}

void RatingSettingsManager::RatingCallback(platform::RatingAnswer answer) {
    using platform::RatingAnswer;
    // Each known answer returns from its case, so the error below is reached only by a value
    // outside these four.
    switch (answer) {
        case RatingAnswer::Refuse: SendAnalyticsEvent(ANALYTICS_EVENTS::RATING_REFUSED); return;
        case RatingAnswer::Postpone: SendAnalyticsEvent(ANALYTICS_EVENTS::RATING_POSTPONE); return;
        case RatingAnswer::Feedback: SendAnalyticsEvent(ANALYTICS_EVENTS::RATING_FEEDBACK); return;
        case RatingAnswer::Rate: SendAnalyticsEvent(ANALYTICS_EVENTS::RATING_RATE); return;
    }
    engine::Log::Error("RatingSettingsManager: unknown rating answer " + std::to_string(static_cast<int>(answer)) +
                       " (argument \"action\"); ignored");
}

}  // namespace vellora
