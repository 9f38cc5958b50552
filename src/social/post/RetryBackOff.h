#pragma once

namespace vellora {

// When a list may ask again for a page that failed: 1 second after the first failure, the wait doubling with each
// further failure up to 30 seconds; a success starts over. Times are the engine's unscaled seconds.
class RetryBackOff {
public:
    static constexpr double FirstWait = 1.0;
    static constexpr double LongestWait = 30.0;

    bool Ready(double now) const { return now >= retryAt_; }
    void Failed(double now);
    void Succeeded();
    // The wait after the latest failure; 0 after a success.
    double Wait() const { return wait_; }

private:
    double wait_ = 0.0;
    double retryAt_ = 0.0;
};

}  // namespace vellora
