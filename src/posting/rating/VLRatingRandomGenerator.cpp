/*
 * Keeps recent ratings in a ring of stored slots and draws a value that leans against their
 * average. IncrementID claims a slot without writing a rating to it, so a StoreRating to the
 * returned slot must follow, as AddRating does. The counters and ratings live in the settings, and
 * the object itself holds just the slot claimed last.
 */
#include "posting/rating/VLRatingRandomGenerator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Random.h"
#include "platform/settings/Settings.h"

namespace vellora {

namespace {
constexpr const char* CapacityKey = "CurrentRatingCapacity";
constexpr const char* CycleKey = "CurrentRatingCycle";
std::string SlotKey(int slot) { return "RatingValue" + std::to_string(slot); }
}  // namespace

int VLRatingRandomGenerator::StoredCapacity() {
    return std::clamp(platform::Settings::Current().GetInt(CapacityKey), 0, MaximumCapacity);
}

float VLRatingRandomGenerator::GetAverage() const {
    const int filled = StoredCapacity();
    float sum = 0.0f;
    int counted = 0;
    for (int slot = 0; slot < filled; ++slot) {
        const float value = platform::Settings::Current().GetFloat(SlotKey(slot));
        if (!std::isfinite(value)) continue;
        sum += value;
        ++counted;
    }
    // Divides by the ratings counted, not by the slots filled: 6, NaN and 9 give 15 / 2 = 7.5.
    return counted == 0 ? 5.0f : sum / static_cast<float>(counted);
}

int VLRatingRandomGenerator::IncrementID() {
    platform::SettingsStore& store = platform::Settings::Current();
    const int filled = StoredCapacity();
    if (filled < MaximumCapacity) {
        store.SetInt(CapacityKey, filled + 1);
        _currentRating.Id = filled;
        return filled;
    }
    int cycle = store.GetInt(CycleKey);
    // After slot 4 the stored cycle is 5, which wraps to 0 here, so a full ring is overwritten in
    // the order 0, 1, 2, 3, 4, 0. A damaged value also restarts at 0.
    if (cycle < 0 || cycle >= MaximumCapacity) cycle = 0;
    store.SetInt(CycleKey, cycle + 1);
    _currentRating.Id = cycle;
    return cycle;
}

void VLRatingRandomGenerator::AddRating(float value) { StoreRating(IncrementID(), value); }

float VLRatingRandomGenerator::GetRandomValue() const {
    // The upper bound 2 is exclusive. An average of 5 gives 4, 5 or 6, while an average of 9 gives
    // 2, 3 or 4.
    return 7.5f - 0.5f * GetAverage() + static_cast<float>(engine::Random::Current().NextInt(-1, 2));
}

void VLRatingRandomGenerator::StoreRating(int slot, float value) {
    platform::Settings::Current().SetFloat(SlotKey(slot), value);
}

}  // namespace vellora
