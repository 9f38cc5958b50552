#include "core/util/VectorUtils.h"

#include <algorithm>
#include <cmath>

namespace vellora {

namespace {
// std::nearbyint rounds in the default mode: to nearest, halves to even.
double Rounded(float value, double scale) { return std::nearbyint(static_cast<double>(value) * scale); }
}  // namespace

bool VectorUtils::Equals(engine::Vector2 first, engine::Vector2 second, int decimalPlaces) {
    const double scale = std::pow(10.0, std::clamp(decimalPlaces, 0, 15));
    return Rounded(first.x, scale) == Rounded(second.x, scale) && Rounded(first.y, scale) == Rounded(second.y, scale);
}

}  // namespace vellora
