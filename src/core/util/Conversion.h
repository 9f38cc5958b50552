#pragma once
#include <cstdint>

namespace vellora {

// The premium-currency price curves.
class Conversion {
public:
    // The premium price of skipping a wait of `conversionTime` seconds: ceil(t^0.9795 × 0.01).
    static std::uint64_t Time2Gold(std::uint64_t conversionTime);
    // The premium price of `silverAmount` missing coins: ceil(x^0.94075 × 0.089); nothing missing costs 0.
    static int Gold2Silver(int silverAmount);
};

}  // namespace vellora
