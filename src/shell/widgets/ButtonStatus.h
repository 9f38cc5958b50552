#pragma once
#include <cstdint>

namespace vellora {

// The state of an option button.
enum class ButtonStatus : std::int32_t { Selected = 0, NotSelected = 1 };

}  // namespace vellora
