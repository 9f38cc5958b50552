#pragma once
#include <cstdint>

namespace vellora {

// The kind of a toast: picks its head-line colour and its icon.
enum class MessagePopupType : std::int32_t {
    Success = 0,
    Warning = 1,
    Error = 2,
};

}  // namespace vellora
