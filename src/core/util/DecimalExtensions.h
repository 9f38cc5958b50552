#pragma once

namespace vellora {

class DecimalExtensions {
public:
    // `value` cut off after `digits` decimals (towards zero). Negative `digits`: std::invalid_argument
    // "decimalPlaces must be greater than or equal to 0.".
    static float Truncate(float value, int digits);
};

}  // namespace vellora
