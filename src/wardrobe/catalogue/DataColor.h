#pragma once
#include <string_view>

#include "core/data/DataReader.h"
#include "engine/ui/Color.h"

namespace vellora {

// A colour of the wardrobe's data, written "#rrggbb" or "#rrggbbaa"; anything else is a DataError naming the
// entry.
class DataColor {
public:
    // The colour at `key` of the object `reader` stands on.
    static engine::Color Read(DataReader& reader, std::string_view key);
    // The colour `value` stands on (an element of an array of colours).
    static engine::Color ReadValue(const DataReader& value);
};

}  // namespace vellora
