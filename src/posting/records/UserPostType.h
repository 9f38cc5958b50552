#pragma once
#include <cstdint>

namespace vellora {

// The kind of a post; stored and sent as its number.
enum class UserPostType : std::int32_t {
    dressup = 0,
    meme = 1,
    travel = 2,
    food = 3,
};

}  // namespace vellora
