#pragma once
#include <concepts>
#include <memory>
#include <typeinfo>
#include <utility>

#include "engine/ServiceSlots.h"

namespace engine {

// A service that may name the one its slot holds until another is installed (an abstract one must).
template <class T>
concept NamesSlotDefault = requires {
    { T::MakeDefault() } -> std::convertible_to<std::shared_ptr<T>>;
};

// The one place the program keeps a run-wide service of type T: readers take Current(), the composition root
// (src/scenes/boot) installs the run's service and empties the slot at exit; tests install theirs through a
// scope. A type that is its own slot derives from ServiceSlot<T>, so that T::Current() reads it.
//
// Until a service is installed, and after Reset, the slot holds T's default, made on the first read
// (T::MakeDefault() when T names one, else a T made with no arguments). The reference Current() returns is good
// until the slot changes. Main thread only.
template <class T>
class ServiceSlot {
public:
    static T& Current() {
        if (!held_) Hold(DefaultService());
        return *held_;
    }
    // Installs `service`; null empties the slot (the default is made again on the next read).
    static void Install(std::shared_ptr<T> service) {
        if (!service) {
            held_.reset();
            return;
        }
        Hold(std::move(service));
    }
    static void Reset() { held_.reset(); }
    static bool Occupied() { return held_ != nullptr; }

    // Installs a service for as long as it lives, then puts back what the slot held before.
    class Scoped {
    public:
        explicit Scoped(std::shared_ptr<T> service) : previous_(held_) { Install(std::move(service)); }
        ~Scoped() { held_ = std::move(previous_); }
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        std::shared_ptr<T> previous_;
    };

private:
    static std::shared_ptr<T> DefaultService() {
        if constexpr (NamesSlotDefault<T>) {
            return T::MakeDefault();
        } else {
            return std::make_shared<T>();
        }
    }
    static void Hold(std::shared_ptr<T> service) {
        if (!enlisted_) {
            enlisted_ = true;
            ServiceSlots::Enlist({&typeid(T), &ServiceSlot::Occupied, &ServiceSlot::Reset});
        }
        held_ = std::move(service);
    }

    static inline std::shared_ptr<T> held_;
    static inline bool enlisted_ = false;
};

}  // namespace engine
