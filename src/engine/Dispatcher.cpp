/*
 * Queues work from any thread under one mutex and runs it in batches on the thread that drains. A
 * drain takes the whole queue, runs the items whose condition holds and puts the others back at
 * the front.
 */
#include "engine/Dispatcher.h"

#include <deque>
#include <mutex>
#include <utility>

#include "engine/GameCode.h"

namespace engine {

namespace {
struct Pending {
    std::function<bool()> ready;
    Dispatcher::Work work;
};
std::mutex queueMutex;
std::deque<Pending>& Queue() {
    static std::deque<Pending> queue;
    return queue;
}
}  // namespace

void Dispatcher::Post(Work work) {
    std::lock_guard lock(queueMutex);
    Queue().push_back({nullptr, std::move(work)});
}

void Dispatcher::PostWhen(std::function<bool()> ready, Work work) {
    std::lock_guard lock(queueMutex);
    Queue().push_back({std::move(ready), std::move(work)});
}

int Dispatcher::Drain() {
    std::deque<Pending> batch;
    {
        std::lock_guard lock(queueMutex);
        // Swapping the queue out lets conditions and work run without the lock. Work that posts
        // again would otherwise lock the same non-recursive mutex twice, and the loop could then
        // also go on without end.
        batch.swap(Queue());
    }
    int ran = 0;
    std::deque<Pending> notYet;
    for (auto& item : batch) {
        // An item without a condition is ready at once; one whose condition fails is not counted
        // as run.
        if (item.ready && !item.ready()) {
            notYet.push_back(std::move(item));
            continue;
        }
        if (item.work) GameCode::Run("posted work", nullptr, item.work);
        ++ran;
    }
    if (!notYet.empty()) {
        std::lock_guard lock(queueMutex);
        // Keep waiting items ahead of what was posted meanwhile, so order among them holds.
        for (auto it = notYet.rbegin(); it != notYet.rend(); ++it) Queue().push_front(std::move(*it));
    }
    return ran;
}

void Dispatcher::Clear() {
    std::lock_guard lock(queueMutex);
    Queue().clear();
}

bool Dispatcher::Idle() {
    std::lock_guard lock(queueMutex);
    return Queue().empty();
}

}  // namespace engine
