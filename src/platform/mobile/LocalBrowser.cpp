/*
 * Sorts each link by its scheme, starts the configured opener for web links and records each call
 * with its outcome. OpenURL first collects finished openers, then lets KindOf decide. StartOpener
 * spawns the process without waiting for it and adds its id to running_, from which Reap removes
 * it once it has exited.
 */
#include "platform/mobile/LocalBrowser.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Time.h"

extern char** environ;

namespace platform {

namespace {

enum class LinkKind { Web, Store, Other };

// By the scheme, compared without regard to case, and only for a link with something after "://" and no
// blanks or control characters anywhere.
LinkKind KindOf(const std::string& url) {
    bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        // Unsigned, so that bytes from 0x80 up, as in UTF-8 text, are not negative and so counted
        // among the control characters.
        auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
    auto separator = url.find("://");
    if (!clean || separator == std::string::npos || separator + 3 == url.size()) return LinkKind::Other;
    std::string scheme = url.substr(0, separator);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme == "http" || scheme == "https") return LinkKind::Web;
    if (scheme == "market") return LinkKind::Store;
    return LinkKind::Other;
}

}  // namespace

LocalBrowser::LocalBrowser(std::string opener) : opener_(std::move(opener)) {}

// An opener still running is left to itself; the destructor does not wait for it.
LocalBrowser::~LocalBrowser() { Reap(); }

void LocalBrowser::OpenURL(const std::string& url) {
    Reap();
    BrowserVisit visit{url, BrowserVisit::Outcome::Recorded, engine::Time::FrameCount(),
                       engine::Clock::Current().UtcTicks()};
    switch (KindOf(url)) {
        case LinkKind::Web:
            if (!opener_.empty() && StartOpener(url)) visit.outcome = BrowserVisit::Outcome::Opened;
            break;
        case LinkKind::Store:
            break;
        case LinkKind::Other:
            engine::Log::Warning("A link that is not an http, https or market address was not opened");
            visit.outcome = BrowserVisit::Outcome::Refused;
            break;
    }
    visits_.push_back(std::move(visit));
}

bool LocalBrowser::StartOpener(const std::string& url) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    // The opener reads from /dev/null, so it cannot take input meant for the game.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_init(&attributes);
    // A child inherits the signal mask, so an empty one is set to keep signals blocked here from
    // staying blocked in the opener.
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);

    std::string program = opener_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // posix_spawnp looks the program up in PATH and returns the error number itself, so errno is
    // not consulted.
    int error = posix_spawnp(&child, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        engine::Log::Warning("The link could not be handed to " + opener_ + ": " + std::strerror(error));
        return false;
    }
    running_.push_back(child);
    return true;
}

void LocalBrowser::Reap() {
    std::erase_if(running_, [](pid_t child) {
        int status = 0;
        pid_t done = ::waitpid(child, &status, WNOHANG);
        // waitpid gives 0 while the child runs, which keeps it in the list; ECHILD means there is
        // no such child left to collect.
        return done == child || (done < 0 && errno == ECHILD);
    });
}

}  // namespace platform
