#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Object.h"

namespace platform {

// One request as the service received it. Secret arguments (passwords, tokens, codes) are recorded as
// RequestControl::Secret.
struct CallRecord {
    std::int64_t id = 0;
    std::string operation;
    std::vector<std::string> arguments;
    std::int64_t frame = 0;     // engine frame count at the call
    std::int64_t utcTicks = 0;  // engine::Clock::Current() at the call
};

// A scripted failure: what the caller's error callback receives.
struct RequestFailure {
    std::string message;
    int status = 500;
};

// How long an answer takes: at least `frames` dispatcher drains (never fewer than one) and at least
// `seconds` of engine::Clock::Current() after the call.
struct Latency {
    int frames = 1;
    double seconds = 0.0;
};

// The asynchronous request path of the local services, with the controls tests use to shape it.
//
// A service hands every request to Submit. The request is recorded, then served on the main thread when its
// answer is due: the service does its work then and calls the caller's callbacks, so a held request has not
// reached the service yet and a dropped one never does. Nothing is answered inside the call. Operation names
// are the service's method names ("PostActivity", "EnsureRemoteManifest", ...).
//
// Answers still pending when the control is destroyed are dropped. Main thread only.
class RequestControl : public engine::Object {
public:
    static constexpr const char* Secret = "<secret>";

    // The service's work: returns what to run on success (the caller's callback with the result), or throws
    // ServiceError (a refusal); any other exception (the database or a device file failed) is logged and
    // reported with status 500.
    using Serve = std::function<std::function<void()>()>;
    using Fail = std::function<void(const RequestFailure&)>;

    RequestControl();
    ~RequestControl();
    RequestControl(const RequestControl&) = delete;
    RequestControl& operator=(const RequestControl&) = delete;

    void Submit(const std::string& operation, std::vector<std::string> arguments, Serve serve, Fail fail);

    // --- Test control.
    // Latency of every operation that has none of its own (default: one frame).
    void SetLatency(Latency latency);
    void SetLatency(const std::string& operation, Latency latency);
    // The next `count` calls of `operation` fail with `message` and `status`, without reaching the service.
    void FailNext(const std::string& operation, int count, const std::string& message, int status = 500);
    // The next `count` calls of `operation` get no answer at all.
    void DropNext(const std::string& operation, int count = 1);
    // While held, answers of `operation` ("" = every operation) wait for Release. Stopping the hold leaves
    // answers already held waiting.
    void Hold(const std::string& operation, bool hold = true);
    // The held calls, in call order.
    std::vector<CallRecord> Held() const;
    // Serves the held call `callId` at the next drain; false when no such call is held.
    bool Release(std::int64_t callId);
    void ReleaseAll();

    const std::vector<CallRecord>& Calls() const;
    std::vector<CallRecord> CallsOf(const std::string& operation) const;
    void ClearCalls();

private:
    struct State;
    std::shared_ptr<State> state_;
};

// What a service's work returns on success: the caller's callback, when it gave one, called with `values`.
template <class Callback, class... Values>
std::function<void()> Answer(Callback onSuccess, Values... values) {
    return [onSuccess = std::move(onSuccess), ... values = std::move(values)] {
        if (onSuccess) onSuccess(values...);
    };
}

}  // namespace platform
