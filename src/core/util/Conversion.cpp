/*
 * Prices waits and missing coins on power curves with exponents below 1, so larger amounts cost
 * less per unit before ceil rounds up to a whole price.
 */
#include "core/util/Conversion.h"

#include <cmath>

namespace vellora {

std::uint64_t Conversion::Time2Gold(std::uint64_t conversionTime) {
    return static_cast<std::uint64_t>(std::ceil(std::pow(static_cast<double>(conversionTime), 0.9795) * 0.01));
}

int Conversion::Gold2Silver(int silverAmount) {
    if (silverAmount <= 0) return 0;
    return static_cast<int>(std::ceil(std::pow(static_cast<double>(silverAmount), 0.94075) * 0.089));
}

}  // namespace vellora
