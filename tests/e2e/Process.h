#pragma once
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace e2e {

// A child program with its standard output and error captured and, optionally, text fed to its standard input.
// The environment is this process's, with `env` entries set (or, with an empty optional, removed).
class Process {
public:
    using Environment = std::map<std::string, std::optional<std::string>>;

    Process(std::vector<std::string> argv, Environment env = {}, std::string input = {});
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    void Signal(int signal);
    // Collects output until the program ends; kills it when `timeout` passes first. Returns the exit status,
    // or -1 when it was killed or ended by a signal. The default leaves room for a sanitizer build on a busy
    // machine, where a scripted run through sign-in and onboarding takes several times as long as in release.
    int Wait(std::chrono::milliseconds timeout = std::chrono::seconds(60));
    bool TimedOut() const { return timedOut_; }

    const std::string& Out() const { return out_; }
    const std::string& Err() const { return err_; }

    // Runs a program to its end.
    struct Result {
        int status;
        std::string out;
        std::string err;
    };
    static Result Run(std::vector<std::string> argv, Environment env = {}, std::string input = {});

private:
    pid_t pid_ = -1;
    int inFd_ = -1;
    int outFd_ = -1;
    int errFd_ = -1;
    std::string input_;
    std::size_t written_ = 0;
    std::string out_;
    std::string err_;
    bool timedOut_ = false;
    std::optional<int> status_;
};

}  // namespace e2e
