/*
 * Creates the data folder, the device folder and the folder that holds the services database,
 * stopping at the first failure.
 */
#include "DataFolders.h"

#include <system_error>

namespace vellora {

namespace {
bool MakeFolder(const std::filesystem::path& folder, std::string& error) {
    // A bare "services.db" has an empty parent path, meaning the working directory, so there is
    // nothing to make.
    if (folder.empty()) return true;
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    if (!failure && std::filesystem::is_directory(folder, failure)) return true;
    error = "cannot make the folder " + folder.string() + (failure ? ": " + failure.message() : ": not a folder");
    return false;
}
}  // namespace

bool DataFolders::Prepare(const Options& options, std::string& error) {
    return MakeFolder(options.dataDir, error) && MakeFolder(options.deviceDir, error) &&
           MakeFolder(options.servicesDb.parent_path(), error);
}

}  // namespace vellora
