/*
 * Runs queued jobs in order on one thread, with a single mutex guarding the job list and the step
 * into stopping.
 */
#include "platform/net/WorkerQueue.h"

#include "engine/Dispatcher.h"

namespace platform {

WorkerQueue::WorkerQueue() { worker_ = std::thread([this] { Work(); }); }

WorkerQueue::~WorkerQueue() {
    {
        // The flag changes under the lock, so the worker cannot miss it between testing its
        // condition and going to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    worker_.join();
}

void WorkerQueue::Enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void WorkerQueue::Answer(std::function<void()> answer) {
    std::lock_guard lock(mutex_);
    if (!stopping_) engine::Dispatcher::Post(std::move(answer));
}

void WorkerQueue::Work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // The lock is released by now, because a job may call Answer, which takes the same mutex.
        job();
    }
}

}  // namespace platform
