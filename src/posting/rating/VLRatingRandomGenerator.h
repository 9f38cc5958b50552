#pragma once
#include <cstdint>

#include "engine/Component.h"

namespace vellora {

// The history of the last MaximumCapacity outfit ratings, kept in the stored settings ("RatingValue{0}" per
// slot, "CurrentRatingCapacity" slots filled, "CurrentRatingCycle" the next to overwrite once full): filled in
// order, then overwritten in turn. Values from the store are checked as they are read: a count outside 0 to
// MaximumCapacity counts as the nearest sound one, and a stored rating that is no finite number is left out of
// the average.
class VLRatingRandomGenerator : public engine::Component {
public:
    // The history slot in use.
    struct RatingStruct {
        std::int32_t Id = 0;
    };

    static constexpr int MaximumCapacity = 5;

    // The mean of the stored ratings; 5 while there is none.
    float GetAverage() const;
    // The slot the next rating goes to, counting it filled (or advancing the cycle once all are).
    int IncrementID();
    // Stores `value` in the next slot.
    void AddRating(float value);
    // 7.5 - 0.5 × the average + a whole number from -1 to 1.
    float GetRandomValue() const;

    static void StoreRating(int slot, float value);

private:
    static int StoredCapacity();

    RatingStruct _currentRating;
};

}  // namespace vellora
