#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

// Blocking network work off the main thread: jobs run one after another on one worker thread, and what they
// hand back (Answer) reaches the main thread through engine::Dispatcher. When the queue goes, jobs not yet
// started are dropped, the running one is waited for (a long one checks Stopping() to give up early), and
// nothing more is handed back.
class WorkerQueue {
public:
    WorkerQueue();
    ~WorkerQueue();
    WorkerQueue(const WorkerQueue&) = delete;
    WorkerQueue& operator=(const WorkerQueue&) = delete;

    // Any thread.
    void Enqueue(std::function<void()> job);
    // Runs `work` (a function returning a result) on the worker and hands the result to `done` (a function of it,
    // may be empty) on the main thread.
    template <class Work, class Done>
    void Submit(Work work, Done done) {
        Enqueue([this, work = std::move(work), done = std::move(done)] {
            auto result = work();
            Answer([done, result = std::move(result)] {
                if (done) done(result);
            });
        });
    }
    // From a job: posts `answer` to the main thread, unless the queue is going.
    void Answer(std::function<void()> answer);
    bool Stopping() const { return stopping_; }

private:
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};

}  // namespace platform
