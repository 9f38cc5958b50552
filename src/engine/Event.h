#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Ends a subscription when it goes out of scope (or on Reset). A copy is not subscribed to anything: copying a
// component (Instantiate) must not share or double its listeners.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            cancel_ = std::exchange(other.cancel_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) {}
    Subscription& operator=(const Subscription& other) {
        if (this != &other) Reset();
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto cancel = std::exchange(cancel_, nullptr)) cancel();
    }
    bool Active() const { return static_cast<bool>(cancel_); }

private:
    std::function<void()> cancel_;
};

// A multicast callback. Listeners run in the order they were added; a listener added while the event is being
// raised waits for the next raise, and one removed meanwhile is not called. A copy of an event starts with no
// listeners (listeners belong to the object that was wired, not to its copies).
template <class... Args>
class Event {
public:
    using ListenerId = std::uint64_t;
    using Listener = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) : Event() {}
    Event& operator=(const Event&) { return *this; }

    ListenerId AddListener(Listener listener) {
        auto slot = std::make_shared<Slot>(Slot{++state_->nextId, std::move(listener), true});
        state_->slots.push_back(slot);
        return slot->id;
    }

    // Removes the listener added under `id`; false when there is none.
    bool RemoveListener(ListenerId id) {
        auto& slots = state_->slots;
        for (auto it = slots.begin(); it != slots.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->alive = false;
                slots.erase(it);
                return true;
            }
        }
        return false;
    }

    void RemoveAllListeners() {
        for (auto& slot : state_->slots) slot->alive = false;
        state_->slots.clear();
    }

    [[nodiscard]] Subscription Subscribe(Listener listener) {
        ListenerId id = AddListener(std::move(listener));
        std::weak_ptr<State> weak = state_;
        return Subscription([weak, id] {
            if (auto state = weak.lock()) {
                auto& slots = state->slots;
                for (auto it = slots.begin(); it != slots.end(); ++it) {
                    if ((*it)->id == id) {
                        (*it)->alive = false;
                        slots.erase(it);
                        return;
                    }
                }
            }
        });
    }

    void Invoke(Args... args) const {
        auto keep = state_;  // a listener may destroy the event's owner
        auto snapshot = keep->slots;
        for (auto& slot : snapshot) {
            if (slot->alive && slot->listener) slot->listener(args...);
        }
    }

    std::size_t ListenerCount() const { return state_->slots.size(); }

private:
    struct Slot {
        ListenerId id;
        Listener listener;
        bool alive;
    };
    struct State {
        std::vector<std::shared_ptr<Slot>> slots;
        ListenerId nextId = 0;
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine
