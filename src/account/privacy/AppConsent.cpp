/*
 * Converts the consent record to and from stored JSON and passes it to the mobile-services
 * modules. ToJson and FromJson both walk the Members table, so a consent added there is written,
 * required and checked alike. Loading yields a complete record or none, never a partly filled one.
 */
#include "account/privacy/AppConsent.h"

#include <array>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "platform/mobile/ModuleConsents.h"
#include "platform/settings/Settings.h"

namespace vellora {

namespace {

using Member = platform::ConsentStatus AppConsent::*;

// The members in the order they are stored.
constexpr std::array<std::pair<const char*, Member>, 4> Members{{
    {"advertisingConsent", &AppConsent::advertisingConsent},
    {"notificationConsent", &AppConsent::notificationConsent},
    {"analyticConsent", &AppConsent::analyticConsent},
    {"personalizedGameExperienceConsent", &AppConsent::personalizedGameExperienceConsent},
}};

// Two separate tests rather than an else, so that Unknown neither grants nor revokes.
void Forward(platform::ConsentStatus status, platform::ConsentModule module) {
    auto& modules = platform::ModuleConsents::Current();
    if (status == platform::ConsentStatus::Granted) modules.GrantDataPrivacyConsent(module);
    if (status == platform::ConsentStatus::Revoked) modules.RevokeDataPrivacyConsent(module);
}

}  // namespace

std::string AppConsent::ToJson() const {
    // ordered_json keeps the order of insertion; the plain json type would sort the names.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [name, member] : Members) json[name] = static_cast<int>(this->*member);
    return json.dump();
}

std::optional<AppConsent> AppConsent::FromJson(const std::string& text) {
    // With exceptions turned off, malformed text gives a discarded value, which is no object and
    // so ends in the warning below.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        engine::Log::Warning(std::string("The stored ") + StorageKey + " is no JSON object; it counts as no consent");
        return std::nullopt;
    }
    AppConsent consent;
    for (const auto& [name, member] : Members) {
        auto value = json.find(name);
        // The type is tested before the range, so the comparisons see integers only. The text "1",
        // the number 1.0 and the number 3 are all refused. The cast below relies on this range.
        if (value == json.end() || !value->is_number_integer() || *value < 0 || *value > 2) {
            engine::Log::Warning(std::string("The stored ") + StorageKey + " has no status 0, 1 or 2 as " + name +
                                 "; it counts as no consent");
            return std::nullopt;
        }
        consent.*member = static_cast<ConsentStatus>(value->get<int>());
    }
    return consent;
}

std::optional<AppConsent> AppConsent::LoadAppConsent() {
    const auto& settings = platform::Settings::Current();
    // A missing key returns quietly, since having no answer yet is normal; only an unreadable text
    // is logged.
    if (!settings.HasKey(StorageKey)) return std::nullopt;
    return FromJson(settings.GetString(StorageKey));
}

void AppConsent::SaveAppConsent(const AppConsent& consent) {
    // A failed write is only logged, so the caller is not told.
    if (!platform::Settings::Current().SetString(StorageKey, consent.ToJson())) {
        engine::Log::Error(std::string("The consent could not be stored under ") + StorageKey);
    }
}

// The analytics and personalisation statuses are not forwarded here; they live only in the record.
void AppConsent::ApplyAppConsent(const AppConsent& consent) {
    Forward(consent.advertisingConsent, platform::ConsentModule::Advertising);
    Forward(consent.notificationConsent, platform::ConsentModule::Notification);
}

}  // namespace vellora
