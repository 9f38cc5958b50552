/*
 * Answers each fetch from a JSON settings file, with a cached copy as the fallback. A fetch is
 * recorded and its success or failure fixed at once; the answer is then held or queued at the
 * dispatcher. Deliver reads the files only when the answer is due, so an edit made while it waits
 * still counts. It then replaces the configuration and raises the event.
 */
#include "platform/remoteconfig/LocalRemoteConfig.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/Clock.h"
#include "engine/Dispatcher.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "platform/standinkit/DeviceFile.h"

namespace platform {

namespace {

enum class FileState { Missing, Invalid, Read };

// A JSON object from `file`, or why there is none. Never throws.
FileState ReadObject(const std::filesystem::path& file, nlohmann::json& out) {
    // Parsing runs with exceptions off: malformed text becomes a discarded value, which is no
    // object and so counts as Invalid. On Invalid, `out` may hold such a value or an array, so
    // callers must not use it.
    try {
        out = nlohmann::json::parse(DeviceFile::ReadAll(file), nullptr, false);
    } catch (const std::system_error& error) {
        return error.code() == std::errc::no_such_file_or_directory ? FileState::Missing : FileState::Invalid;
    }
    return out.is_object() ? FileState::Read : FileState::Invalid;
}

}  // namespace

LocalRemoteConfig::LocalRemoteConfig(std::filesystem::path servicesFile, std::filesystem::path deviceFolder)
    : servicesFile_(std::move(servicesFile)), cacheFile_(std::move(deviceFolder) / CacheFileName) {}

LocalRemoteConfig::~LocalRemoteConfig() = default;

void LocalRemoteConfig::FetchConfigs(const nlohmann::json& userAttributes, const nlohmann::json& appAttributes) {
    calls_.push_back({userAttributes, appAttributes, engine::Time::FrameCount(), engine::Clock::Current().UtcTicks()});
    Answer answer;
    // The failure travels with the answer, so the order of release does not matter: after
    // FailNextFetches(1) and two held fetches, the first one fails even if it is released last.
    if (failuresLeft_ > 0) {
        --failuresLeft_;
        answer.failed = true;
    }
    if (holdAnswers_) {
        held_.push_back(answer);
    } else {
        Schedule(answer);
    }
}

void LocalRemoteConfig::ReleaseHeldAnswer(std::size_t index) {
    if (index >= held_.size()) return;
    Answer answer = held_[index];
    held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(index));
    Schedule(answer);
}

// Both latencies are read here, so for a held answer they count from its release, not from the
// fetch. The condition counts its own checks: with 2 frames the first check leaves 1 and waits,
// the second reaches 0 and passes once the clock is at `due` too.
void LocalRemoteConfig::Schedule(Answer answer) {
    int framesLeft = std::max(1, latencyFrames_);
    std::int64_t due = engine::Clock::Current().UtcTicks() +
                       static_cast<std::int64_t>(latencySeconds_ * static_cast<double>(engine::Clock::TicksPerSecond));
    engine::Dispatcher::PostWhen(
        [framesLeft, due]() mutable { return --framesLeft <= 0 && engine::Clock::Current().UtcTicks() >= due; },
        engine::Guard(*this, [this, answer] { Deliver(answer); }));
}

void LocalRemoteConfig::Deliver(Answer answer) {
    nlohmann::json values = nlohmann::json::object();
    bool fresh = false;
    if (!answer.failed) {
        switch (ReadObject(servicesFile_, values)) {
            case FileState::Missing:  // a service on which nothing was set
                values = nlohmann::json::object();
                fresh = true;
                break;
            case FileState::Read: fresh = true; break;
            case FileState::Invalid:
                engine::Log::Warning("Remote configuration file " + servicesFile_.string() +
                                     " is not a readable JSON object; answering as if the service were unreachable");
                break;
        }
    }
    ConfigOrigin origin = ConfigOrigin::Default;
    if (fresh) {
        origin = ConfigOrigin::Remote;
        // Replaced whole, so a crash mid-write leaves the previous copy.
        try {
            // A failed write costs only the copy: the fresh values still take effect, with origin
            // Remote.
            DeviceFile::Write(cacheFile_, values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
        } catch (const std::runtime_error&) {
            engine::Log::Warning("Could not keep a copy of the remote configuration in " + cacheFile_.string());
        }
    } else {
        // Reached for a deliberate failure and for an invalid services file alike. `values` may
        // still hold what that read left, so the paths without a usable copy reset it to an empty
        // object.
        switch (ReadObject(cacheFile_, values)) {
            case FileState::Read: origin = ConfigOrigin::Cached; break;
            case FileState::Invalid:
                engine::Log::Warning("Ignoring the unreadable remote configuration copy " + cacheFile_.string());
                [[fallthrough]];
            case FileState::Missing: values = nlohmann::json::object(); break;
        }
    }
    // Set before the event, so that listeners already read the new values through Config().
    config_ = AppConfig(std::move(values));
    FetchCompleted().Invoke(origin);
}

}  // namespace platform
