#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/data/DataReader.h"

namespace vellora {

// A data asset that another one names, as references between the wardrobe's files are written: the asset's
// name, which is the file "<name>.json" in the folder of the file that names it. Only letters, digits, "_" and
// "-" make a name, so a name never leaves that folder.
class DataAssetName {
public:
    // The file named at `key` of the object `reader` stands on.
    static std::filesystem::path Read(DataReader& reader, std::string_view key, const std::filesystem::path& folder);
    // The file `value` names (an element of an array of names).
    static std::filesystem::path ReadValue(const DataReader& value, const std::filesystem::path& folder);

private:
    static std::optional<std::string> Fault(const std::string& name);
};

}  // namespace vellora
