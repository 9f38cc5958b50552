/*
 * Starts a child program with its standard streams on pipes and moves data through them in a poll
 * loop. Wait and ReadUntil both drive Exchange, the step that reads output into out_ and err_ and
 * sends input_ from written_ on. Write only queues text, which reaches the child during a later
 * ReadUntil or Wait. Once Wait has reaped the child it sets status_, and from then on no signal is
 * sent to the pid.
 */
#include "Process.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace e2e {

namespace {
void MakePipe(int fds[2]) {
    // Close-on-exec leaves the child only the copies dup2 makes on 0, 1 and 2. Were it to inherit
    // the write end of its own input too, it would never see that input end.
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
}
void CloseFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}
}  // namespace

Process::Process(std::vector<std::string> argv, Environment env, std::string input, Input keep)
    : keep_(keep), input_(std::move(input)) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        std::string text = *entry;
        // A name present in env is dropped here whether it is to be set or removed, so it cannot
        // appear twice: "DISPLAY=:0" yields the key "DISPLAY".
        if (!env.count(text.substr(0, text.find('=')))) environment.push_back(text);
    }
    for (auto& [name, value] : env) {
        if (value) environment.push_back(name + "=" + *value);
    }
    std::vector<char*> args;
    for (auto& arg : argv) args.push_back(arg.data());
    args.push_back(nullptr);
    std::vector<char*> envp;
    // args and envp point into the strings of argv and environment, so neither vector may change
    // before posix_spawn returns.
    for (auto& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);

    int in[2], out[2], err[2];
    MakePipe(in);
    MakePipe(out);
    MakePipe(err);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    // The error number is the return value, not errno, and args[0] is taken as a path without a
    // search through PATH.
    int failed = posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The child's ends must be closed here: while this process held a write end of out or err,
    // reading would never reach end of file and Wait would run to its timeout.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    inFd_ = in[1];
    outFd_ = out[0];
    errFd_ = err[0];
    if (failed) {
        pid_ = -1;
        CloseFd(inFd_);
        CloseFd(outFd_);
        CloseFd(errFd_);
        throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(failed));
    }
    if (input_.empty() && keep_ == Input::Closed) CloseFd(inFd_);
    // A child that stops reading its input must not kill the test with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
}

Process::~Process() {
    // An object dropped without Wait kills its child and reaps it, so that no zombie stays behind.
    if (pid_ > 0 && !status_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    CloseFd(inFd_);
    CloseFd(outFd_);
    CloseFd(errFd_);
}

void Process::Signal(int signal) {
    if (pid_ > 0 && !status_) kill(pid_, signal);
}

bool Process::Exchange(std::chrono::steady_clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    // Only input that is pending is waited on: an open pipe with nothing to write is always writable.
    const int writeFd = written_ < input_.size() ? inFd_ : -1;
    // poll skips negative descriptors, so a stream that was closed simply drops out of the round.
    pollfd fds[3] = {{outFd_, POLLIN, 0}, {errFd_, POLLIN, 0}, {writeFd, POLLOUT, 0}};
    if (poll(fds, 3, static_cast<int>(left.count())) < 0 && errno != EINTR) {
        CloseFd(outFd_);
        CloseFd(errFd_);
        return true;
    }
    char buffer[4096];
    for (int i = 0; i < 2; ++i) {
        // A hang-up counts as readable: the output still in the pipe is read first, over several
        // rounds if needed, and only a read of 0 closes the stream.
        if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
        if (got > 0) {
            (i == 0 ? out_ : err_).append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            CloseFd(i == 0 ? outFd_ : errFd_);
        }
    }
    if (fds[2].fd >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
        ssize_t put = write(inFd_, input_.data() + written_, input_.size() - written_);
        // A short write goes on in the next round: if 4 of 10 bytes are taken, written_ is 4 and 6
        // bytes remain.
        if (put > 0) written_ += static_cast<std::size_t>(put);
        if (put < 0 || (written_ == input_.size() && keep_ == Input::Closed)) CloseFd(inFd_);
    }
    return true;
}

int Process::Wait(std::chrono::milliseconds timeout) {
    if (status_) return *status_;
    // The program is run to its end: its input ends after what is pending.
    keep_ = Input::Closed;
    if (written_ == input_.size()) CloseFd(inFd_);
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (outFd_ >= 0 || errFd_ >= 0) {
        if (!Exchange(deadline)) {
            timedOut_ = true;
            kill(pid_, SIGKILL);
            break;
        }
    }
    CloseFd(inFd_);
    int raw = 0;
    while (waitpid(pid_, &raw, 0) < 0 && errno == EINTR) {
    }
    // A timeout gives -1 even if the child managed to exit by itself before the kill; otherwise
    // "exit 3" gives 3.
    status_ = WIFEXITED(raw) && !timedOut_ ? WEXITSTATUS(raw) : -1;
    return *status_;
}

void Process::Write(const std::string& text) {
    if (inFd_ < 0) throw std::logic_error("the program's input is closed");
    input_ += text;
}

bool Process::ReadUntil(const std::function<bool(const std::string& out)>& done, std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    // The condition is tested before any reading, so output collected by an earlier call can
    // satisfy it at once.
    while (!done(out_)) {
        if (outFd_ < 0 || !Exchange(deadline)) return false;
    }
    return true;
}

Process::Result Process::Run(std::vector<std::string> argv, Environment env, std::string input) {
    Process process(std::move(argv), std::move(env), std::move(input));
    int status = process.Wait();
    return {status, process.Out(), process.Err()};
}

}  // namespace e2e
