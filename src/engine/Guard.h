#pragma once
#include <utility>

#include "engine/Object.h"

namespace engine {

// A callback that runs only while its owner lives; made by Guard.
template <class F>
class Guarded {
public:
    Guarded(const Object& owner, F callback) : owner_(&owner), callback_(std::move(callback)) {}

    template <class... Args>
    void operator()(Args&&... args) {
        if (owner_) callback_(std::forward<Args>(args)...);
    }
    template <class... Args>
    void operator()(Args&&... args) const {
        if (owner_) callback_(std::forward<Args>(args)...);
    }

private:
    Ref<const Object> owner_;
    F callback_;
};

// "Run this callback only while its owner lives": wraps `callback` so that a call runs it while `owner` exists
// and does nothing once `owner` has been destroyed. This is how an answer that arrives later (a service's
// callback, a delayed action, a click on a control that outlives the object it drives) is tied to the object
// that asked for it. The owner is watched through a Ref, so the wrapper may outlive it; the callback's own
// captures are kept until the wrapper goes.
template <class F>
Guarded<F> Guard(const Object& owner, F callback) {
    return Guarded<F>(owner, std::move(callback));
}

}  // namespace engine
