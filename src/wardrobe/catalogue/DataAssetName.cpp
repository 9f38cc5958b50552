/*
 * Turns an asset name read from the data into the path of its JSON file. The name is checked
 * before it is joined to the folder.
 */
#include "wardrobe/catalogue/DataAssetName.h"

#include "wardrobe/stories/WardrobeSpriteNames.h"

namespace vellora {

std::filesystem::path DataAssetName::Read(DataReader& reader, std::string_view key,
                                          const std::filesystem::path& folder) {
    const std::string name = reader.String(key);
    if (const auto fault = Fault(name)) reader.Fail(key, *fault);
    // In folder "data", "hats_1" gives "data/hats_1.json"; "../hats" is refused for its dots and
    // slash.
    return folder / (name + ".json");
}

std::filesystem::path DataAssetName::ReadValue(const DataReader& value, const std::filesystem::path& folder) {
    const std::string name = value.AsString();
    if (const auto fault = Fault(name)) value.Fail(*fault);
    return folder / (name + ".json");
}

// An empty result means the name is fine; otherwise it holds the message for Fail.
std::optional<std::string> DataAssetName::Fault(const std::string& name) {
    if (WardrobeSpriteNames::IsPlain(name)) return std::nullopt;
    return "\"" + name + "\" is no asset name (letters, digits, _ and -)";
}

}  // namespace vellora
