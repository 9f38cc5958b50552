/*
 * Completes the configuration, writes it to the temporary folder, then builds the game's services
 * over that folder and the inherited clock. The file has to be written before the services are
 * constructed.
 */
#include "GameScope.h"

#include <fstream>

#include "UdpPeer.h"

namespace testsupport {

GameScope::GameScope(nlohmann::json configuration) {
    // Only absent keys are filled in, so a test can direct network time to a peer of its own.
    if (!configuration.contains("ntp.port")) configuration["ntp.port"] = UnusedUdpPort();
    for (const char* host : {"ntp.host.google", "ntp.host.cloudflare", "ntp.host.windows", "ntp.host.facebook"}) {
        if (!configuration.contains(host)) configuration[host] = "127.0.0.1";
    }
    std::filesystem::create_directories(Folders().device);
    std::ofstream(Folders().configFile) << configuration.dump();
    vellora::GameServices::Options options;
    options.folders = Folders();
    options.clock = clock;
    options.passwordIterations = 1000;  // the default is slow on purpose
    services_ = std::make_unique<vellora::GameServices>(std::move(options));
}

// The services go while the folder and the base scope still exist.
GameScope::~GameScope() { services_.reset(); }

vellora::RunFolders GameScope::Folders() const {
    return {folder_ / "device", folder_ / "services.db", folder_ / "config.json"};
}

}  // namespace testsupport
