/*
 * Gathers the places where the data folder may be, then takes the first that fits. A folder named
 * by the caller or the environment settles the matter at once, good or bad; the remaining places
 * are guesses, tried in turn and listed in the fault when none is a folder.
 */
#include "core/data/DataFolder.h"

#include <cstdlib>
#include <system_error>
#include <vector>

#include "core/data/DataError.h"

namespace vellora {

namespace {

bool IsFolder(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

const std::filesystem::path& Named(const std::filesystem::path& folder, const std::string& by) {
    if (!IsFolder(folder)) throw DataError("data folder " + folder.string() + " (" + by + ") is not a folder");
    return folder;
}

}  // namespace

std::filesystem::path DataFolder::Find(const std::filesystem::path& asked) {
    Places places;
    places.asked = asked;
    if (const char* named = std::getenv("VELLORA_ASSETS")) places.environment = named;
    std::error_code error;
    // On failure the path comes back empty, which drops the two candidates beside the executable
    // instead of ending the search.
    places.executable = std::filesystem::read_symlink("/proc/self/exe", error);
    places.source = std::filesystem::path(VELLORA_SOURCE_DIR) / "data";
    return Find(places);
}

std::filesystem::path DataFolder::Find(const Places& places) {
    if (!places.asked.empty()) return Named(places.asked, "asked for");
    if (!places.environment.empty()) return Named(places.environment, "named by VELLORA_ASSETS");
    std::vector<std::filesystem::path> candidates;
    if (!places.executable.empty()) {
        const auto beside = places.executable.parent_path();
        // For /opt/game/bin/vellora these are /opt/game/bin/data, then /opt/game/data.
        candidates = {beside / "data", beside.parent_path() / "data"};
    }
    if (!places.source.empty()) candidates.push_back(places.source);
    std::string looked;
    for (const auto& candidate : candidates) {
        if (IsFolder(candidate)) return candidate;
        looked += (looked.empty() ? "" : ", ") + candidate.string();
    }
    if (looked.empty()) looked = "nothing";
    throw DataError("no data folder found (looked in " + looked + "); name one with VELLORA_ASSETS");
}

}  // namespace vellora
