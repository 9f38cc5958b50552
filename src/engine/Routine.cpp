/*
 * Runs coroutines by polling. Awaiting one of the waits stores a condition or a phase in the
 * suspended coroutine's promise, and Advance resumes the coroutine once that is met. An awaited
 * routine that does not finish at once becomes the child in its parent's promise; Advance then
 * works down the chain to the innermost one, and the parent stays put until its child is done.
 */
#include "engine/Routine.h"

#include <exception>
#include <string>

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

// The exception ends here: the routine then counts as finished, and a parent awaiting it goes on.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine stopped by an exception");
    }
}

bool Routine::Advance(Phase phase) { return Advance(handle_, phase); }

bool Routine::Advance(Handle handle, Phase phase) {
    if (!handle || handle.done()) return true;
    auto& promise = handle.promise();
    if (promise.child) {
        if (!Advance(promise.child, phase)) return false;
        promise.child.destroy();
        promise.child = nullptr;
    } else {
        if (promise.phase != phase) return false;
        if (promise.ready && !promise.ready()) return false;
    }
    // Cleared before resuming, because the resumed code may set its next wait; clearing afterwards
    // would erase it.
    promise.ready = nullptr;
    promise.phase = Phase::Update;
    handle.resume();
    return handle.done();
}

bool Routine::await_suspend(Handle parent) {
    // The child runs at once up to its first wait; if that finishes it, the parent goes straight on.
    handle_.resume();
    if (handle_.done()) return false;
    // The parent's promise now owns the child, so this Routine's destructor leaves it alone.
    parent.promise().child = std::exchange(handle_, nullptr);
    return true;
}

void Routine::Destroy() {
    if (!handle_) return;
    // Children awaited by this routine are owned through their promise chain.
    for (Handle h = handle_; h;) {
        // Read first, as destroying h frees the promise that holds it.
        Handle next = h.promise().child;
        h.destroy();
        h = next;
    }
    handle_ = nullptr;
}

void WaitForSeconds::await_suspend(Routine::Handle handle) const {
    // Even a wait of zero goes on in a later frame.
    double until = Time::GameTime() + seconds;
    auto frame = Time::FrameCount();
    handle.promise().ready = [until, frame] { return Time::FrameCount() > frame && Time::GameTime() >= until; };
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle handle) const {
    double until = Time::RealTime() + seconds;
    auto frame = Time::FrameCount();
    handle.promise().ready = [until, frame] { return Time::FrameCount() > frame && Time::RealTime() >= until; };
}

void NextFrame::await_suspend(Routine::Handle handle) const {
    auto frame = Time::FrameCount();
    handle.promise().ready = [frame] { return Time::FrameCount() > frame; };
}

void EndOfFrame::await_suspend(Routine::Handle handle) const { handle.promise().phase = Routine::Phase::EndOfFrame; }

void WaitUntil::await_suspend(Routine::Handle handle) const {
    auto frame = Time::FrameCount();
    auto predicate = this->predicate;
    // The frame test comes first, so the predicate is not asked again in the frame the wait began.
    handle.promise().ready = [frame, predicate] { return Time::FrameCount() > frame && predicate(); };
}

}  // namespace engine
