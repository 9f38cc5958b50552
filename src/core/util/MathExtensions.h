#pragma once
#include <cstdint>

namespace vellora {

class MathExtensions {
public:
    // The multiple of `nearest` closest to `i`, a half going up. `nearest` must be a positive multiple of 10
    // (std::out_of_range "Must round to a positive multiple of 10"); a result outside the type's range is an
    // std::out_of_range too.
    static int Round(int i, int nearest);
    static std::uint64_t Round(std::uint64_t i, std::uint64_t nearest);
};

}  // namespace vellora
