/*
 * Draws a random boost multiplier from a range read from a data file and passes it to the reward
 * screen.
 */
#include "posting/payout/VLBoostManager.h"

#include <utility>

#include "core/data/DataFile.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace vellora {

void VLBoostManager::BoostReward() {
    const float t = engine::Random::Current().NextFloat01();
    // A linear blend: with a range of 1 to 3, a draw of 0.25 gives 1.5.
    const float multiplier = minimumMultipler + (maximumMultipler - minimumMultipler) * t;
    if (!DisplayImage) {
        engine::Log::Error("The boost has no reward screen to go to");
        return;
    }
    DisplayImage->BoostImage(multiplier);
}

void VLBoostManager::Load(const std::filesystem::path& file) {
    // Both values are read before either member changes, so an exception leaves the old range in
    // place.
    const auto [low, high] = DataFile::Load(file, [](DataReader& root) {
        const float minimum = root.Float("minimumMultipler", 0.0f);
        const float maximum = root.Float("maximumMultipler", minimum);
        return std::pair{minimum, maximum};
    });
    minimumMultipler = low;
    maximumMultipler = high;
}

}  // namespace vellora
