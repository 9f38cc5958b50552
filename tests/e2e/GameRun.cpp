/*
 * Sets up and reads back runs of the game that happen in a separate process. Configure must come
 * before the run, because it writes the config.json there; Trees then works on the run's captured
 * output and SavedRecord on the device folder. The functions share no state.
 */
#include "GameRun.h"

#include <fstream>
#include <sstream>

#include "Process.h"
#include "UdpPeer.h"

namespace e2e {

void GameRun::Configure(const std::filesystem::path& dataFolder, nlohmann::json values) {
    std::filesystem::create_directories(dataFolder);
    // Assigned after the caller's values, so a port or host they carry is overwritten.
    values["ntp.port"] = testsupport::UnusedUdpPort();
    for (const char* host : {"ntp.host.google", "ntp.host.cloudflare", "ntp.host.windows", "ntp.host.facebook"}) {
        values[host] = "127.0.0.1";
    }
    std::ofstream(dataFolder / "config.json", std::ios::trunc) << values.dump();
}

std::vector<std::set<std::string>> GameRun::Trees(const std::string& out) {
    std::vector<std::set<std::string>> trees;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with('[')) continue;
        // Parsing without exceptions lets a log line such as "[info] ready" be skipped: it gives a
        // discarded value, which is not an array.
        auto nodes = nlohmann::json::parse(line, nullptr, false);
        if (!nodes.is_array()) continue;
        std::set<std::string> paths;
        for (const auto& node : nodes) paths.insert(node.value("path", ""));
        trees.push_back(std::move(paths));
    }
    return trees;
}

nlohmann::json GameRun::SavedRecord(const std::filesystem::path& deviceFolder) {
    std::filesystem::path save;
    std::error_code error;
    // A missing cloud folder sets the error, which ends the loop with no save found and so returns
    // null.
    for (std::filesystem::recursive_directory_iterator entry(deviceFolder / "cloud", error), end;
         !error && entry != end; entry.increment(error)) {
        if (entry->path().filename() == "velloraData.vlr") save = entry->path();
    }
    if (save.empty()) return nullptr;
    auto printed = Process::Run({VELLORA_BINARY_DIR "/tools/vellora-save/vellora-save", "print", save.string()});
    if (printed.status != 0) return nullptr;
    return nlohmann::json::parse(printed.out, nullptr, false);
}

}  // namespace e2e
