/*
 * Opens the form panels of the settings screen and escapes text for links. The three button
 * methods differ only in the event they send and the panel they name; OpenForm does the rest for
 * them. MyEscapeURL stands apart and uses no member.
 */
#include "shell/settings/VLSettingsManager.h"

#include "engine/Log.h"
#include "platform/views/Views.h"
#include "shell/analytics/SendAnalyticsEvent.h"
#include "shell/navigation/VLNavigationSystem.h"

namespace vellora {

void VLSettingsManager::FeedbackButton() {
    SendAnalyticsEvent(ANALYTICS_EVENTS::FEEDBACK_BUTTON_CLICKED);
    OpenForm(static_cast<int>(VLNavigationSystem::PanelType::FeedbackPanel));
}

void VLSettingsManager::BugReport() {
    SendAnalyticsEvent(ANALYTICS_EVENTS::BUG_REPORT_CLICKED);
    OpenForm(static_cast<int>(VLNavigationSystem::PanelType::BugReportPanel));
}

void VLSettingsManager::FeatureRequest() {
    SendAnalyticsEvent(ANALYTICS_EVENTS::FEATURE_REQUEST_CLICKED);
    OpenForm(static_cast<int>(VLNavigationSystem::PanelType::FeaturePanel));
}

void VLSettingsManager::OpenForm(int panel) {
    platform::Views::Current().Hide("MainMenu", "BottomPanel");
    // A navigation set on this component wins; the shared instance is only the fallback, and it
    // can be null too.
    VLNavigationSystem* navigation = navigationSystem ? navigationSystem.Get() : VLNavigationSystem::Instance();
    if (!navigation) {
        engine::Log::Error("VLSettingsManager: there is no navigation to open the form panel with");
        return;
    }
    navigation->ShowPanel(panel, false);
}

std::string VLSettingsManager::MyEscapeURL(const std::string& url) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(url.size());
    // Reading bytes as unsigned keeps c >> 4 within 0 to 15; a negative char would index outside
    // the hex table.
    for (unsigned char c : url) {
        const bool alphanumeric = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (alphanumeric || c == '-' || c == '_' || c == '.' || c == '~') {
            escaped += static_cast<char>(c);
        } else if (c == ' ') {
            // Form escaping writes a blank as "+", which a link would keep as a plus sign.
            escaped += "%20";
        } else {
            // The high half of the byte comes first: '&' is 0x26 and gives "%26", and a two-byte
            // UTF-8 character such as C3 A9 gives "%C3%A9".
            escaped += '%';
            escaped += hex[c >> 4];
            escaped += hex[c & 0x0F];
        }
    }
    return escaped;
}

}  // namespace vellora
