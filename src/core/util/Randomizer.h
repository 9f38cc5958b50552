#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"

namespace vellora {

// A usage-balanced picker: items that were picked less often are more likely. How often each item was picked
// is kept in the stored settings under UniqueID + the item's index, lowered after each call so the smallest
// count is 0.
class Randomizer : public engine::Component {
public:
    int ListCount = 0;           // items 0 .. ListCount - 1
    int RandomNumbersCount = 0;  // picks per call
    std::string UniqueID;        // prefix of the stored counts
    std::vector<int> OutputRandoms;      // the picks of the last call
    std::vector<int> list;               // the pool positions drawn in the last call
    std::vector<int> WeightStorage;      // the stored counts, item by item
    std::vector<int> WeightedinputList;  // the pool

    // Draws RandomNumbersCount distinct positions of the pool (at most as many as it holds), appends each
    // position's item to OutputRandoms and counts the pick in the stored settings.
    void Weighted_Randomizer();

private:
    // The pool holds each item once, plus one more copy for every pick by which it lags behind the most-picked
    // item. Normalises the stored counts so the smallest is 0.
    void BuildPool();
    std::string CountKey(int item) const;
};

}  // namespace vellora
