#pragma once
#include <map>
#include <memory>
#include <type_traits>

namespace engine {

// Base of everything a weak handle can point at. Each object has a life token that dies with it; a copy is a
// new object with a token of its own.
class Object {
public:
    Object() : life_(std::make_shared<char>()) {}
    Object(const Object&) : life_(std::make_shared<char>()) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

    std::weak_ptr<void> LifeToken() const { return life_; }

private:
    std::shared_ptr<char> life_;
};

// A weak handle: reads as null once its target has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target) life_ = static_cast<const Object*>(target)->LifeToken();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : target_(other.Get()) {
        if (target_) life_ = static_cast<const Object*>(target_)->LifeToken();
    }

    T* Get() const { return life_.expired() ? nullptr : target_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { *this = Ref(); }

private:
    T* target_ = nullptr;
    std::weak_ptr<void> life_;
};

// Maps the objects of an instantiated template to their copies, so copied components can re-point handles
// that reached inside the template.
class CloneMap {
public:
    void Add(const Object* original, Object* copy) { copies_[original] = copy; }

    template <class T>
    Ref<T> Remap(const Ref<T>& ref) const {
        T* target = ref.Get();
        if (!target) return ref;
        auto it = copies_.find(static_cast<const Object*>(target));
        if (it == copies_.end()) return ref;
        return Ref<T>(dynamic_cast<T*>(it->second));
    }

private:
    std::map<const Object*, Object*> copies_;
};

}  // namespace engine
