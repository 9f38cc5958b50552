#pragma once
#include <chrono>
#include <functional>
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
    // Whether the standard input closes once `input` is written, or stays open for Write until Wait.
    enum class Input { Closed, Open };

    Process(std::vector<std::string> argv, Environment env = {}, std::string input = {},
            Input keep = Input::Closed);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    void Signal(int signal);
    // Collects output until the program ends; kills it when `timeout` passes first. Returns the exit status,
    // or -1 when it was killed or ended by a signal. The default leaves room for a sanitizer build on a busy
    // machine, where a scripted run through sign-in and onboarding takes several times as long as in release.
    int Wait(std::chrono::milliseconds timeout = std::chrono::seconds(60));
    // Adds `text` to what a program started with an open input is given; it is written while output is read.
    void Write(const std::string& text);
    // Collects output, writing what input is pending, until `done` holds for the standard output so far, the
    // program closes its output, or `timeout` passes; returns whether `done` held.
    bool ReadUntil(const std::function<bool(const std::string& out)>& done,
                   std::chrono::milliseconds timeout = std::chrono::seconds(60));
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
    // One round of reading output and writing input, waiting at most until `deadline`; false once it passed.
    bool Exchange(std::chrono::steady_clock::time_point deadline);

    pid_t pid_ = -1;
    Input keep_;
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
