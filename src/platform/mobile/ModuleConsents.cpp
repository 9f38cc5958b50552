/*
 * Keeps two consent states in memory and mirrors them to a JSON file. The constructor loads the
 * file once; from then on the members are what counts, and each change rewrites the whole file
 * from them. A missing key stands for Unknown both when reading and when writing, so a saved file
 * reads back to the same state.
 */
#include "platform/mobile/ModuleConsents.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "platform/standinkit/DeviceFile.h"

namespace platform {

namespace {

constexpr const char* AdvertisingKey = "advertising";
constexpr const char* NotificationKey = "notification";

// Save calls this only for a status other than Unknown, which would come out as "Revoked" here.
const char* NameOf(ConsentStatus status) { return status == ConsentStatus::Granted ? "Granted" : "Revoked"; }

// A module's entry: absent is Unknown, else "Granted" or "Revoked".
ConsentStatus Read(const nlohmann::json& file, const char* key) {
    auto entry = file.find(key);
    if (entry == file.end()) return ConsentStatus::Unknown;
    // An entry that is not a string makes get throw, which Load treats like a wrong name.
    const auto name = entry->get<std::string>();
    if (name == "Granted") return ConsentStatus::Granted;
    if (name == "Revoked") return ConsentStatus::Revoked;
    throw std::invalid_argument(std::string(key) + " is \"" + name + "\", neither Granted nor Revoked");
}

}  // namespace

// An empty folder must stay an empty path: joined with "mobile" it would become a relative path,
// and Load and Save would use the working directory.
ModuleConsents::ModuleConsents(const std::filesystem::path& deviceFolder)
    : file_(deviceFolder.empty() ? std::filesystem::path() : deviceFolder / "mobile" / FileName) {
    Load();
}

std::shared_ptr<ModuleConsents> ModuleConsents::MakeDefault() {
    return std::make_shared<ModuleConsents>(std::filesystem::path());
}

void ModuleConsents::Change(ConsentModule module, ConsentStatus status) {
    (module == ConsentModule::Advertising ? advertising_ : notification_) = status;
    Save();
}

void ModuleConsents::Load() {
    if (file_.empty()) return;
    auto text = DeviceFile::Read(file_);
    if (!text) return;
    try {
        const auto file = nlohmann::json::parse(*text);
        if (!file.is_object()) throw std::invalid_argument("it is no JSON object");
        // Both entries are read before either member is set. With {"advertising": "Granted",
        // "notification": "x"} the second read throws, and both members stay Unknown instead of
        // one being granted.
        const ConsentStatus advertising = Read(file, AdvertisingKey);
        const ConsentStatus notification = Read(file, NotificationKey);
        advertising_ = advertising;
        notification_ = notification;
    } catch (const std::exception& damaged) {
        DeviceFile::ReportDamaged(file_, "The modules' consent in " + file_.string() + " cannot be read (" +
                                             damaged.what() + ")",
                                  "both consents are unknown again");
    }
}

void ModuleConsents::Save() const {
    if (file_.empty()) return;
    nlohmann::ordered_json file = nlohmann::ordered_json::object();
    if (advertising_ != ConsentStatus::Unknown) file[AdvertisingKey] = NameOf(advertising_);
    if (notification_ != ConsentStatus::Unknown) file[NotificationKey] = NameOf(notification_);
    try {
        DeviceFile::Write(file_, file.dump(2) + "\n");
    } catch (const std::exception& failed) {
        engine::Log::Error(std::string("The modules' consent could not be kept: ") + failed.what());
    }
}

}  // namespace platform
