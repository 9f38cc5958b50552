#pragma once
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace e2e {

// What the end-to-end runs of the game share: the configuration a run on this machine needs, what a run's
// `tree` lines say and what its save file holds.
class GameRun {
public:
    // Writes `values` to the data folder's config.json, with network time asking a port on this machine where
    // nothing answers (so it falls back to the device clock at once).
    static void Configure(const std::filesystem::path& dataFolder, nlohmann::json values);
    // The visible nodes' paths of every `tree` of a run (one line of JSON each), in order.
    static std::vector<std::set<std::string>> Trees(const std::string& out);
    // The record saved last in the device folder's cloud folders, as `vellora-save print` prints it; null when
    // there is none.
    static nlohmann::json SavedRecord(const std::filesystem::path& deviceFolder);
};

}  // namespace e2e
