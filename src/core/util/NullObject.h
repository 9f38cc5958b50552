#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace vellora {

namespace nullobject {

// Types whose values can be absent: pointers, shared pointers and optionals. Other types always hold an item.
template <class T>
struct IsNullable : std::bool_constant<std::is_pointer_v<T> || std::is_null_pointer_v<T>> {};
template <class U>
struct IsNullable<std::shared_ptr<U>> : std::true_type {};
template <class U>
struct IsNullable<std::optional<U>> : std::true_type {};

template <class T>
bool IsAbsent(const T& value) {
    if constexpr (std::is_null_pointer_v<T>) {
        return true;
    } else if constexpr (IsNullable<T>::value) {
        return !static_cast<bool>(value);
    } else {
        return false;
    }
}

}  // namespace nullobject

// A value that may stand for "nothing": an item and a separate null flag. Made from an item alone, the flag is
// set when the item is absent; Null() holds no item and leaves the flag clear.
template <class T>
class NullObject {
public:
    NullObject() = default;
    NullObject(T item, bool isnull) : isnull_(isnull), item_(std::move(item)) {}
    NullObject(T item) : NullObject(item, nullobject::IsAbsent(item)) {}  // converts from T

    static NullObject Null() { return NullObject(); }

    const T& Item() const { return item_; }
    bool IsNull() const { return isnull_; }
    operator T() const { return item_; }  // converts to T

    // The item's text (what it points at, for pointer-like items), or "NULL" when there is no item.
    std::string ToString() const {
        if (nullobject::IsAbsent(item_)) return "NULL";
        std::ostringstream text;
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            text << std::string_view(item_);
        } else if constexpr (nullobject::IsNullable<T>::value) {
            text << *item_;
        } else {
            text << item_;
        }
        return text.str();
    }

    // Between wrappers: when either is null, equal only if both are; otherwise the items' own equality (two
    // absent items are equal).
    bool operator==(const NullObject& other) const {
        if (isnull_ || other.isnull_) return isnull_ && other.isnull_;
        return item_ == other.item_;
    }
    // With anything that is not a wrapper (a bare T included): equal only when that is absent and this is null.
    template <class U>
        requires(!std::same_as<std::remove_cvref_t<U>, NullObject>)
    bool operator==(const U& other) const {
        return isnull_ && nullobject::IsAbsent(other);
    }

    // 0 when null; otherwise the item's hash h (0 for an absent item), plus 1 when h is not negative.
    std::int32_t GetHashCode() const {
        if (isnull_) return 0;
        // The item's hash folded to 32 bits, as the game's hashes are; the increment wraps at the top.
        std::uint32_t h = nullobject::IsAbsent(item_) ? 0u : static_cast<std::uint32_t>(std::hash<T>{}(item_));
        if (static_cast<std::int32_t>(h) >= 0) ++h;
        return static_cast<std::int32_t>(h);
    }

private:
    bool isnull_ = false;
    T item_{};
};

}  // namespace vellora

template <class T>
struct std::hash<vellora::NullObject<T>> {
    std::size_t operator()(const vellora::NullObject<T>& value) const {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(value.GetHashCode()));
    }
};
