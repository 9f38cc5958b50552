#pragma once
#include <string>
#include <utility>

#include "engine/Event.h"

namespace platform {

// One asynchronous request of the content-pack service: how far it has come, whether it is done, and what it
// gave. It completes later on the main thread, never inside the call that made it; `completed` is raised once,
// when it does. A request that could not be served completes with a default result and an error text.
template <class Result>
class ContentRequest {
public:
    float PercentComplete() const { return percent_; }
    bool IsDone() const { return done_; }
    const Result& Value() const { return result_; }
    // Empty unless the request failed.
    const std::string& Error() const { return error_; }

    engine::Event<> completed;

    // --- The service's side.
    void SetProgress(float fraction) { percent_ = fraction < 0.0f ? 0.0f : (fraction > 1.0f ? 1.0f : fraction); }
    void Complete(Result result, std::string error = {}) {
        if (done_) return;
        result_ = std::move(result);
        error_ = std::move(error);
        percent_ = 1.0f;
        done_ = true;
        completed.Invoke();
    }

private:
    float percent_ = 0.0f;
    bool done_ = false;
    Result result_{};
    std::string error_;
};

}  // namespace platform
