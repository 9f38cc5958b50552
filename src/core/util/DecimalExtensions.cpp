/*
 * Cuts decimals by scaling up, dropping the fraction and scaling back: 1.29 with one digit goes
 * through 12.9 and 12 to 1.2.
 */
#include "core/util/DecimalExtensions.h"

#include <cmath>
#include <stdexcept>

namespace vellora {

float DecimalExtensions::Truncate(float value, int digits) {
    if (digits < 0) throw std::invalid_argument("decimalPlaces must be greater than or equal to 0.");
    float step = 1.0f;
    for (int i = 0; i < digits; ++i) step *= 10.0f;
    return std::trunc(value * step) / step;
}

}  // namespace vellora
