#pragma once
#include <filesystem>
#include <memory>

#include "engine/ServiceSlot.h"
#include "platform/mobile/ConsentStatus.h"

namespace platform {

// The modules of the mobile-services package that hold a data-privacy consent of their own.
enum class ConsentModule { Advertising, Notification };

// The data-privacy consent of the package's advertising and notification modules. Both start Unknown; a grant
// or a revoke is kept in `deviceFolder`/mobile/consent.json:
//   {"advertising": "Granted", "notification": "Revoked"}
// (a module never granted or revoked is left out). A file that cannot be read as such is set aside
// ("consent.json.damaged-N", logged) and both consents are Unknown again; a write that fails is logged and the
// consent holds for the run. Main thread only.
class ModuleConsents : public engine::ServiceSlot<ModuleConsents> {
public:
    static constexpr const char* FileName = "consent.json";

    // An empty folder keeps nothing on disk.
    explicit ModuleConsents(const std::filesystem::path& deviceFolder);

    void GrantDataPrivacyConsent(ConsentModule module) { Change(module, ConsentStatus::Granted); }
    void RevokeDataPrivacyConsent(ConsentModule module) { Change(module, ConsentStatus::Revoked); }
    ConsentStatus DataPrivacyConsent(ConsentModule module) const {
        return module == ConsentModule::Advertising ? advertising_ : notification_;
    }

    // The device's modules until others are installed: nothing kept on disk.
    static std::shared_ptr<ModuleConsents> MakeDefault();

private:
    void Change(ConsentModule module, ConsentStatus status);
    void Load();
    void Save() const;

    std::filesystem::path file_;
    ConsentStatus advertising_ = ConsentStatus::Unknown;
    ConsentStatus notification_ = ConsentStatus::Unknown;
};

}  // namespace platform
