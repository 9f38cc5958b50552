#pragma once
#include <functional>

namespace engine {

// The only way work reaches the main thread from elsewhere, and the way an asynchronous answer is handed back
// "later": posted work runs at the next drain (once per frame, before the updates), never inside Post.
// Work posted while a drain runs waits for the next drain.
class Dispatcher {
public:
    using Work = std::function<void()>;

    // Thread-safe.
    static void Post(Work work);
    // Main thread only: runs `work` at the first drain at which `ready()` holds (checked once per drain).
    static void PostWhen(std::function<bool()> ready, Work work);

    // Runs what was posted before this call. Returns how many items ran.
    static int Drain();
    // Drops everything pending (a fresh engine starts empty).
    static void Clear();
    static bool Idle();
};

}  // namespace engine
