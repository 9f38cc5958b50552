#pragma once
#include "engine/Geometry.h"

namespace vellora {

class VectorUtils {
public:
    // Whether both vectors are equal once each component is rounded to `decimalPlaces` decimals (taken within
    // 0 to 15), a half going to the even neighbour.
    static bool Equals(engine::Vector2 first, engine::Vector2 second, int decimalPlaces);
};

}  // namespace vellora
