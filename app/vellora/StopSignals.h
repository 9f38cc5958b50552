#pragma once

namespace vellora {

// While it lives, SIGINT and SIGTERM ask the program to stop after the current frame instead of killing it.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    bool Raised() const;
};

}  // namespace vellora
