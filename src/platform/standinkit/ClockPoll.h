#pragma once
#include <functional>
#include <memory>

namespace platform {

// Work a service repeats on the main thread while the game runs (uploading a changed cloud folder, picking up
// notifications another process wrote): checked at every dispatcher drain, run once `intervalSeconds` of
// engine::Clock::Current() have passed since the last run.
//
// A new engine clears the dispatcher, which drops the pending check; Rearm (which the services call with
// every request) posts it again. Stops when destroyed. Main thread only.
class ClockPoll {
public:
    ClockPoll();
    ~ClockPoll();
    ClockPoll(const ClockPoll&) = delete;
    ClockPoll& operator=(const ClockPoll&) = delete;

    // The first run comes one interval from now. Replaces an earlier start.
    void Start(double intervalSeconds, std::function<void()> work);
    void Stop();
    bool Running() const;
    void Rearm();

private:
    struct State;
    struct Token;
    static void Post(const std::shared_ptr<State>& state);

    std::shared_ptr<State> state_;
};

}  // namespace platform
