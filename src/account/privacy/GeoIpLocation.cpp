/*
 * Learns the player's country and city from a web lookup and the region status from the platform.
 * Start launches both without waiting for either, so their answers may arrive in any order. The
 * results are shared static values that stay empty until an answer sets them and are cleared by
 * OnDestroy.
 */
#include "account/privacy/GeoIpLocation.h"

#include <nlohmann/json.hpp>

#include "engine/Guard.h"
#include "engine/Log.h"
#include "platform/config/Configuration.h"
#include "platform/mobile/RegionStatus.h"
#include "platform/net/HttpClient.h"

namespace vellora {

namespace {

// `text` cut to at most `limit` bytes, never inside a UTF-8 sequence.
std::string Capped(std::string text, std::size_t limit) {
    if (text.size() <= limit) return text;
    // Steps back while the first byte cut off continues a character. With limit 4, "abcé" has 5
    // bytes and byte 4 is the second half of "é", so the cut moves to 3 and leaves "abc".
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}

// Sets `value` from the text member `name` of `answer`, when it has one.
bool Take(const nlohmann::json& answer, const char* name, std::optional<std::string>& value) {
    // A missing or non-text member leaves `value` as it was.
    auto member = answer.find(name);
    if (member == answer.end() || !member->is_string()) return false;
    value = Capped(member->get<std::string>(), GeoIpLocation::MaxValueBytes);
    return true;
}

}  // namespace

void GeoIpLocation::CheckEEAStatus(SuccessAction successAction, ErrorAction) {
    platform::RegionStatus::Current().CheckEEARegionStatus(
        [successAction = std::move(successAction)](platform::EEARegionStatus status) {
            // Every status other than NotInEEA counts as inside, so an undetermined region is
            // treated like the EEA.
            if (successAction) successAction(status != platform::EEARegionStatus::NotInEEA);
        });
}

void GeoIpLocation::Start() {
    const std::string url = platform::Configuration::GetString(UrlKey, "");
    if (url.empty()) {
        engine::Log::Debug("No geo-IP service is configured; the country stays unknown");
    } else {
        platform::HttpClient::Current().Get(url, engine::Guard(*this, [](const platform::HttpResponse& response) {
            // No status means that no HTTP answer came, so this is tested before the status is
            // read below.
            if (!response.status) {
                engine::Log::Warning("The geo-IP lookup failed: " + response.error);
            } else if (!response.Succeeded()) {
                engine::Log::Warning("The geo-IP lookup was answered with status " + std::to_string(*response.status));
            } else {
                ReadAnswer(response.body);
            }
        }));
    }
    // Asked even when no lookup address is configured, since the region does not depend on the web
    // answer.
    CheckEEAStatus(engine::Guard(*this, [](bool inEEA) { isEEA_ = inEEA; }), nullptr);
}

void GeoIpLocation::OnDestroy() {
    country_.reset();
    city_.reset();
    isEEA_.reset();
}

void GeoIpLocation::ReadAnswer(const std::string& body) {
    // A malformed body does not throw; it gives a value that fails the object test.
    const auto answer = nlohmann::json::parse(body, nullptr, false);
    if (!answer.is_object()) {
        engine::Log::Warning("The geo-IP answer is no JSON object; the country stays as it was");
        return;
    }
    // "country" is read only when "country_name" is missing or not a text.
    if (!Take(answer, "country_name", country_)) Take(answer, "country", country_);
    Take(answer, "city", city_);
}

}  // namespace vellora
