/*
 * Picks items at random while favouring those drawn less often so far. The count for each item is
 * kept in the settings under CountKey; BuildPool turns the counts into a pool where rarer items
 * fill more places, and Weighted_Randomizer draws places from it, raises the counts and builds the
 * pool again. OutputRandoms receives the items drawn and `list` their places in the pool used for
 * the draw.
 */
#include "core/util/Randomizer.h"

#include <algorithm>
#include <numeric>

#include "engine/Log.h"
#include "engine/Random.h"
#include "platform/settings/Settings.h"

namespace vellora {

std::string Randomizer::CountKey(int item) const { return UniqueID + std::to_string(item); }

void Randomizer::BuildPool() {
    auto& settings = platform::Settings::Current();
    WeightStorage.clear();
    WeightedinputList.clear();
    for (int item = 0; item < ListCount; ++item) WeightStorage.push_back(settings.GetInt(CountKey(item), 0));
    // With no items there is no largest or smallest count to dereference below.
    if (WeightStorage.empty()) return;

    const int most = *std::max_element(WeightStorage.begin(), WeightStorage.end());
    const int least = *std::min_element(WeightStorage.begin(), WeightStorage.end());
    for (int item = 0; item < ListCount; ++item) WeightedinputList.push_back(item);
    // On top of its one entry, an item gets another for each draw it lags behind the most drawn.
    // Counts 3, 1, 2 give 1, 3 and 2 entries.
    for (int item = 0; item < ListCount; ++item) {
        WeightedinputList.insert(WeightedinputList.end(), static_cast<std::size_t>(most - WeightStorage[item]), item);
    }
    // Taking the smallest count off all of them keeps the stored numbers low without changing the
    // differences that set the weights: 3, 1, 2 becomes 2, 0, 1.
    if (least > 0) {
        for (int item = 0; item < ListCount; ++item) {
            WeightStorage[item] -= least;
            settings.SetInt(CountKey(item), WeightStorage[item]);
            engine::Log::Debug("Updated Weight " + std::to_string(WeightStorage[item]));
        }
    }
}

void Randomizer::Weighted_Randomizer() {
    OutputRandoms.clear();
    list.clear();
    BuildPool();

    const int poolSize = static_cast<int>(WeightedinputList.size());
    if (RandomNumbersCount > poolSize) {
        engine::Log::Warning("Randomizer " + UniqueID + " asked for " + std::to_string(RandomNumbersCount) +
                             " picks from a pool of " + std::to_string(poolSize));
    }
    // A negative request becomes no picks, and a large one ends when the pool is used up.
    const int picks = std::clamp(RandomNumbersCount, 0, poolSize);

    // Drawing from the positions not yet drawn is the same as drawing again until a new one comes up, and
    // always finishes.
    std::vector<int> positions(static_cast<std::size_t>(poolSize));
    std::iota(positions.begin(), positions.end(), 0);
    auto& settings = platform::Settings::Current();
    for (int pick = 0; pick < picks; ++pick) {
        const auto at = static_cast<std::size_t>(engine::Random::Current().NextInt(0, static_cast<int>(positions.size())));
        const int position = positions[at];
        // The last position fills the gap, which avoids shifting the rest; their order does not
        // matter to a uniform draw.
        positions[at] = positions.back();
        positions.pop_back();

        const int item = WeightedinputList[static_cast<std::size_t>(position)];
        // A position comes up once per call, but an item with several entries can be drawn
        // repeatedly.
        list.push_back(position);
        settings.SetInt(CountKey(item), settings.GetInt(CountKey(item), 0) + 1);
        OutputRandoms.push_back(item);
    }
    // The new counts change the weights, so the pool is rebuilt from them.
    BuildPool();
}

}  // namespace vellora
