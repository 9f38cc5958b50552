#pragma once
#include <cstdint>

#include "core/data/EnumName.h"

namespace vellora {

// How well a dress-up outfit was rated; it chooses a dress-up post's fan comments and cuts its likes.
enum class DressQuality : std::int32_t { Worst = 0, Negative = 1, Neutral = 2, Positive = 3, Best = 4 };

// The names the data files (and the stored outfit quality) write the qualities with.
inline constexpr EnumName<DressQuality> DressQualityNames[] = {
    {DressQuality::Worst, "Worst"},       {DressQuality::Negative, "Negative"}, {DressQuality::Neutral, "Neutral"},
    {DressQuality::Positive, "Positive"}, {DressQuality::Best, "Best"},
};

}  // namespace vellora
