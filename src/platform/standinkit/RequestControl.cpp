/*
 * Records requests and answers them later from the dispatcher, with scripted failures, drops,
 * holds and delays applied on the way. Submit decides a call's fate at once: it builds an answer,
 * then either parks it in the held list or hands it to Schedule. Schedule counts drains, waits for
 * the clock and runs the answer, which for an unscripted call is RunServe. Release and ReleaseAll
 * feed parked answers into the same path, so they too run from a drain and not inside the
 * releasing call.
 */
#include "platform/standinkit/RequestControl.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/Clock.h"
#include "engine/Dispatcher.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "platform/standinkit/ServiceErrors.h"

namespace platform {

// Entries in `failures` and `drops` have a count above zero: the setters erase on zero or less,
// and Submit erases when the last one is used. `held` is in call order because Submit only
// appends.
struct RequestControl::State {
    struct Scripted {
        int count = 0;
        RequestFailure failure;
    };
    struct HeldAnswer {
        CallRecord call;
        std::function<void()> answer;
    };

    std::vector<CallRecord> calls;
    std::int64_t nextId = 1;
    Latency defaultLatency;
    std::map<std::string, Latency> latencies;
    std::map<std::string, Scripted> failures;
    std::map<std::string, int> drops;
    std::set<std::string> holds;
    std::vector<HeldAnswer> held;
};

namespace {

// Runs `answer` at the drain when both the frame count and the due time are reached, unless `control` is gone
// by then.
void Schedule(const engine::Object& control, int framesLeft, std::int64_t dueTicks, std::function<void()> answer) {
    // Each post uses up one frame: with framesLeft 3 the function posts itself again with 2, then
    // with 1, and only then looks at the clock.
    engine::Dispatcher::Post(
        engine::Guard(control, [&control, framesLeft, dueTicks, answer = std::move(answer)]() mutable {
            if (framesLeft > 1) {
                Schedule(control, framesLeft - 1, dueTicks, std::move(answer));
            } else if (engine::Clock::Current().UtcTicks() < dueTicks) {
                // The wait is a new post, so it needs its own guard against `control` going away
                // meanwhile.
                engine::Dispatcher::PostWhen([dueTicks] { return engine::Clock::Current().UtcTicks() >= dueTicks; },
                                             engine::Guard(control, std::move(answer)));
            } else {
                answer();
            }
        }));
}

void RunServe(const std::string& operation, const RequestControl::Serve& serve, const RequestControl::Fail& fail) {
    std::function<void()> succeed;
    try {
        succeed = serve();
    } catch (const ServiceError& refused) {
        fail({refused.what(), refused.Status()});
        return;
    } catch (const std::exception& broken) {
        // The database or the device's files failed under the service.
        engine::Log::Error(operation + " failed: " + broken.what());
        fail({broken.what(), 500});
        return;
    }
    // Called outside the try, so an exception from the caller's own callback is not mistaken for a
    // service failure and answered a second time through `fail`.
    if (succeed) succeed();
}

}  // namespace

RequestControl::RequestControl() : state_(std::make_shared<State>()) {}

RequestControl::~RequestControl() = default;

void RequestControl::Submit(const std::string& operation, std::vector<std::string> arguments, Serve serve, Fail fail) {
    State& state = *state_;
    CallRecord call{state.nextId++, operation, std::move(arguments), engine::Time::FrameCount(),
                    engine::Clock::Current().UtcTicks()};
    // A copy goes into the record, so ClearCalls does not touch calls that are still held.
    state.calls.push_back(call);

    std::function<void()> answer;
    auto failure = state.failures.find(operation);
    // A scripted failure goes before a scripted drop: with one of each set, the first call fails
    // and the second gets no answer. The failure still obeys holds and latency.
    if (failure != state.failures.end() && failure->second.count > 0) {
        // Copied before the erase below can destroy the entry.
        RequestFailure scripted = failure->second.failure;
        if (--failure->second.count == 0) state.failures.erase(failure);
        answer = [fail = std::move(fail), scripted] { fail(scripted); };
    } else if (auto drop = state.drops.find(operation); drop != state.drops.end() && drop->second > 0) {
        if (--drop->second == 0) state.drops.erase(drop);
        // A dropped call stays in Calls but does not appear in Held, as it leaves before the hold
        // is looked at.
        return;
    } else {
        answer = [operation, serve = std::move(serve), fail = std::move(fail)] { RunServe(operation, serve, fail); };
    }

    if (state.holds.count("") || state.holds.count(operation)) {
        state.held.push_back({std::move(call), std::move(answer)});
        return;
    }
    auto own = state.latencies.find(operation);
    Latency latency = own != state.latencies.end() ? own->second : state.defaultLatency;
    // Counted from the call, not from the last frame waited: a latency of 3 frames and 0.5 seconds
    // answers at the third drain or half a second after the call, whichever is later. Changing the
    // latency afterwards does not move this answer.
    auto due = call.utcTicks + static_cast<std::int64_t>(latency.seconds * engine::Clock::TicksPerSecond);
    Schedule(*this, std::max(latency.frames, 1), due, std::move(answer));
}

void RequestControl::SetLatency(Latency latency) {
    state_->defaultLatency = latency;
}

void RequestControl::SetLatency(const std::string& operation, Latency latency) {
    state_->latencies[operation] = latency;
}

void RequestControl::FailNext(const std::string& operation, int count, const std::string& message, int status) {
    if (count <= 0) {
        state_->failures.erase(operation);
        return;
    }
    // Replaces the earlier script instead of adding to it: 2 followed by 1 leaves one failure.
    state_->failures[operation] = {count, {message, status}};
}

void RequestControl::DropNext(const std::string& operation, int count) {
    if (count <= 0) {
        state_->drops.erase(operation);
        return;
    }
    state_->drops[operation] = count;
}

void RequestControl::Hold(const std::string& operation, bool hold) {
    if (hold) {
        // Holds are not counted; one call with `hold` false undoes repeated holds of the same
        // name.
        state_->holds.insert(operation);
    } else {
        state_->holds.erase(operation);
    }
}

std::vector<CallRecord> RequestControl::Held() const {
    std::vector<CallRecord> held;
    for (const auto& entry : state_->held) held.push_back(entry.call);
    return held;
}

bool RequestControl::Release(std::int64_t callId) {
    auto& held = state_->held;
    auto it = std::find_if(held.begin(), held.end(), [callId](const auto& entry) { return entry.call.id == callId; });
    if (it == held.end()) return false;
    // Taken out before the erase destroys the entry.
    auto answer = std::move(it->answer);
    held.erase(it);
    // One frame and a due time of 0: the operation's latency is not applied to a released call.
    Schedule(*this, 1, 0, std::move(answer));
    return true;
}

void RequestControl::ReleaseAll() {
    auto held = std::move(state_->held);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly. The holds stay,
    // and later calls are held again.
    state_->held.clear();
    for (auto& entry : held) Schedule(*this, 1, 0, std::move(entry.answer));
}

const std::vector<CallRecord>& RequestControl::Calls() const {
    return state_->calls;
}

std::vector<CallRecord> RequestControl::CallsOf(const std::string& operation) const {
    std::vector<CallRecord> matching;
    for (const auto& call : state_->calls) {
        if (call.operation == operation) matching.push_back(call);
    }
    return matching;
}

void RequestControl::ClearCalls() {
    // `nextId` is not reset, so ids stay unique and a held call can still be released by its id.
    state_->calls.clear();
}

}  // namespace platform
