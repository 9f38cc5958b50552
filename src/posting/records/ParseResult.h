#pragma once
#include <optional>
#include <string>
#include <utility>

namespace vellora {

// The outcome of reading a record from text that may come from another player: the record, or a text that
// says what was wrong with the input.
template <class T>
class ParseResult {
public:
    ParseResult(T value) : value_(std::move(value)) {}  // NOLINT(google-explicit-constructor): a success reads as the value

    static ParseResult Failure(std::string error) {
        ParseResult result;
        result.error_ = std::move(error);
        return result;
    }

    bool Ok() const { return value_.has_value(); }
    explicit operator bool() const { return Ok(); }

    // Only on success.
    const T& Value() const& { return *value_; }
    T& Value() & { return *value_; }
    T&& Value() && { return std::move(*value_); }
    const T& operator*() const& { return *value_; }
    T& operator*() & { return *value_; }
    const T* operator->() const { return &*value_; }
    T* operator->() { return &*value_; }

    // Empty on success.
    const std::string& Error() const { return error_; }

private:
    ParseResult() = default;

    std::optional<T> value_;
    std::string error_;
};

}  // namespace vellora
