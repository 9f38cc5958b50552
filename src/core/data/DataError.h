#pragma once
#include <stdexcept>

namespace vellora {

// The one fault of reading game data: the message names the file, the entry inside it and what is wrong,
// as in "data/food/Foods.json: AllFoods[7].Topics[0].MaxSelect: 6 is more than the 5 options".
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace vellora
