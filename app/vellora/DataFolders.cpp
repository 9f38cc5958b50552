#include "DataFolders.h"

#include <system_error>

#include "platform/config/Configuration.h"

namespace vellora {

namespace {
bool MakeFolder(const std::filesystem::path& folder, std::string& error) {
    if (folder.empty()) return true;
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    if (!failure && std::filesystem::is_directory(folder, failure)) return true;
    error = "cannot make the folder " + folder.string() + (failure ? ": " + failure.message() : ": not a folder");
    return false;
}
}  // namespace

bool DataFolders::Prepare(const Options& options, std::string& error) {
    if (!MakeFolder(options.dataDir, error) || !MakeFolder(options.deviceDir, error) ||
        !MakeFolder(options.servicesDb.parent_path(), error)) {
        return false;
    }
    platform::Configuration::Load(options.configFile);
    return true;
}

}  // namespace vellora
