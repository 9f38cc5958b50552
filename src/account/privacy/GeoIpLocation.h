#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/singletons/SerializedSingleton.h"

namespace vellora {

// Where the player is, looked up once per run when the component starts: the country and city from the
// geo-IP web service at the configuration's "geoip.url" (none configured, the default: no lookup, so offline
// play needs no network), and whether the region counts as the European Economic Area, from the
// mobile-services package. The answer is read as JSON: the country is the text member "country_name" when there
// is one (the English name where a service writes "country" as a code), else "country"; the city is "city".
// Each value is cut to MaxValueBytes. A failed lookup, or an answer that is no JSON object, sets nothing; a
// member that is missing or no text leaves its value as it was. The values hold until this component goes.
// Readers must accept none (null): the lookup may be off, fail, or not have answered yet.
class GeoIpLocation : public SerializedSingleton<GeoIpLocation> {
public:
    static constexpr std::string_view TypeName = "GeoIpLocation";
    static constexpr const char* UrlKey = "geoip.url";
    static constexpr std::size_t MaxValueBytes = 100;

    using SuccessAction = std::function<void(bool)>;
    using ErrorAction = std::function<void(const std::string&)>;

    // The English country name; none until the lookup sets it.
    static const std::optional<std::string>& Country() { return country_; }
    static const std::optional<std::string>& City() { return city_; }
    // Unset until this run's region status has been answered once.
    static std::optional<bool> IsEEA() { return isEEA_; }

    // Asks the package's region status and answers later, on the main thread: true for InEEA and for Unknown (a
    // region that cannot be told counts as the area), false for NotInEEA. The answer is not kept; errorAction is
    // never called.
    static void CheckEEAStatus(SuccessAction successAction, ErrorAction errorAction);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static void ReadAnswer(const std::string& body);

    static inline std::optional<std::string> country_;
    static inline std::optional<std::string> city_;
    static inline std::optional<bool> isEEA_;
};

}  // namespace vellora
