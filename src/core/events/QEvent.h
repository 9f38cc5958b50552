#pragma once
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Object.h"

namespace vellora {

// A parameterless listener with an identity. Copies share the identity of the one they were copied from, so a
// listener is removed by passing the QAction that was added (or a copy of it); a new QAction made from the same
// lambda is a different listener. Keep the QAction you add if you mean to remove it. An empty QAction (default,
// or made from an empty function) equals every other empty one and does nothing when called.
class QAction {
public:
    QAction() = default;

    template <class F>
        requires(!std::same_as<std::remove_cvref_t<F>, QAction> && std::invocable<std::decay_t<F>&>)
    QAction(F&& callable) {
        std::function<void()> function(std::forward<F>(callable));
        if (function) callable_ = std::make_shared<const std::function<void()>>(std::move(function));
    }

    void operator()() const {
        if (callable_) (*callable_)();
    }
    explicit operator bool() const { return static_cast<bool>(callable_); }
    bool operator==(const QAction& other) const { return callable_ == other.callable_; }

private:
    std::shared_ptr<const std::function<void()>> callable_;
};

// The listener list of one event value, in registration order; the same listener may be registered more than once.
class QEvent {
public:
    // A listener for as long as the list lives.
    void AddListener(QAction action);
    // A listener that belongs to `owner` (the component whose code it runs): it is called only while `owner`
    // lives, and the list forgets it once `owner` is gone.
    void AddListener(const engine::Object& owner, QAction action);
    // Removes the first registration of `action`; nothing when it is not registered.
    void RemoveListener(const QAction& action);
    // Calls the listeners registered when the call begins, in order, skipping empty ones. Listeners added or
    // removed by a listener meanwhile take effect from the next call.
    void Invoke() const;
    // Drops every listener.
    void Dispose();

private:
    struct Listener {
        QAction action;
        std::optional<engine::Ref<const engine::Object>> owner;  // none: the list's own

        bool Gone() const { return owner && !*owner; }
    };

    std::vector<Listener> actionList;
};

}  // namespace vellora
