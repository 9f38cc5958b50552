/*
 * Reads and writes a single integer in the device settings; a write is preceded by an analytics
 * event, even when the index equals the stored one.
 */
#include "shell/settings/LanguageSettingsManager.h"

#include "platform/settings/Settings.h"
#include "shell/analytics/SendAnalyticsEvent.h"

namespace vellora {

std::int32_t LanguageSettingsManager::Language() { return platform::Settings::Current().GetInt(LanguageKey, 0); }

void LanguageSettingsManager::SetLanguage(std::int32_t index) {
    SendAnalyticsEvent(ANALYTICS_EVENTS::SET_LANGUAGE, AnalyticsParameters{{"index", index}});
    platform::Settings::Current().SetInt(LanguageKey, index);
}

}  // namespace vellora
