/*
 * Installs a shared quit handler for its own lifetime; the handler refers to the services, which
 * must outlive it.
 */
#include "GameQuit.h"

#include <csignal>

#include "account/gate/VLSplashScreenManager.h"
#include "scenes/boot/GameServices.h"

namespace vellora {

GameQuit::GameQuit(GameServices& services) {
    VLSplashScreenManager::QuitApplication = [&services] {
        services.SaveBeforeExit();
        std::raise(SIGTERM);
    };
}

GameQuit::~GameQuit() { VLSplashScreenManager::QuitApplication = nullptr; }

}  // namespace vellora
