/*
 * Runs a function at an interval by posting a check to the dispatcher that posts itself again for
 * as long as the poll is running. Each check compares the clock with the due time, so the work
 * runs on the first check at or after it. The checks hold the state only weakly, so a queued one
 * does nothing once the ClockPoll is gone.
 */
#include "platform/standinkit/ClockPoll.h"

#include <cstdint>

#include "engine/Clock.h"
#include "engine/Dispatcher.h"

namespace platform {

struct ClockPoll::State {
    std::function<void()> work;
    std::int64_t intervalTicks = 0;
    std::int64_t dueTicks = 0;
    bool running = false;
    // Whether a check sits in the dispatcher. The check carries a token whose destruction clears this
    // flag, whether the check ran or the dispatcher dropped it; the generation tells a stale token apart.
    bool posted = false;
    std::uint64_t generation = 0;
};

struct ClockPoll::Token {
    std::weak_ptr<State> state;
    std::uint64_t generation;
    ~Token();
};

ClockPoll::ClockPoll() : state_(std::make_shared<State>()) {}

ClockPoll::~ClockPoll() {
    Stop();
}

void ClockPoll::Start(double intervalSeconds, std::function<void()> work) {
    auto now = engine::Clock::Current().UtcTicks();
    state_->work = std::move(work);
    state_->intervalTicks = static_cast<std::int64_t>(intervalSeconds * engine::Clock::TicksPerSecond);
    state_->dueTicks = now + state_->intervalTicks;
    state_->running = true;
    // If a check from before a Stop is still queued, no second one is posted; the queued check
    // picks up the new work and due time.
    Rearm();
}

void ClockPoll::Stop() {
    state_->running = false;
    state_->work = nullptr;
}

bool ClockPoll::Running() const {
    return state_->running;
}

void ClockPoll::Rearm() {
    if (state_->running && !state_->posted) Post(state_);
}

void ClockPoll::Post(const std::shared_ptr<State>& state) {
    state->posted = true;
    // When check 1 posts check 2, the generation becomes 2 while token 1 is still alive.
    // Destroying token 1 then leaves posted set, because 1 no longer matches.
    std::shared_ptr<Token> token(new Token{state, ++state->generation});
    std::weak_ptr<State> weak = state;
    engine::Dispatcher::Post([weak, token] {
        auto live = weak.lock();
        if (!live || !live->running) return;
        auto now = engine::Clock::Current().UtcTicks();
        if (now >= live->dueTicks) {
            // Counting from now instead of the old due time means a late check runs the work once,
            // without catching up on missed intervals.
            live->dueTicks = now + live->intervalTicks;
            // The copy keeps the function alive if the work calls Stop, which clears the one in
            // the state. Running is tested again afterwards for the same reason.
            auto work = live->work;
            work();
        }
        if (live->running) Post(live);
    });
}

ClockPoll::Token::~Token() {
    if (auto live = state.lock(); live && live->generation == generation) live->posted = false;
}

}  // namespace platform
