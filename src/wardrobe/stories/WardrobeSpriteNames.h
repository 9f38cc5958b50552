#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/data/DataReader.h"

namespace vellora {

// The sprite names the wardrobe's data files give (tiles, worn layers, masks, backgrounds, icons). A name is a
// picture of the wardrobe's own art: the file "wardrobe/<name>.svg" of the art folder, which images draw as
// their art file with the colours of the item's palette slots. Only letters, digits, "_" and "-" make a name,
// so a name never leaves that folder. Given the art folder, reading also refuses a name whose picture is
// missing, naming file and entry; without one it reads names unchecked (data made up by a test).
class WardrobeSpriteNames {
public:
    explicit WardrobeSpriteNames(std::optional<std::filesystem::path> artFolder) : artFolder_(std::move(artFolder)) {}

    // The art file of `name`, relative to the art folder (as images take it); empty for no name.
    static std::string File(std::string_view name);
    // Whether `name` is made of letters, digits, "_" and "-" only (and is not empty): the names of the wardrobe's
    // pictures and data assets, which therefore never lead out of their folder.
    static bool IsPlain(std::string_view name);

    // The name at `key` of the object `reader` stands on; an empty name only when `mayBeEmpty`.
    std::string Read(DataReader& reader, std::string_view key, bool mayBeEmpty = false) const;
    // The name `value` stands on (an element of an array of names).
    std::string ReadValue(const DataReader& value, bool mayBeEmpty = false) const;

private:
    // What is wrong with `name`; none when it may stand.
    std::optional<std::string> Fault(const std::string& name, bool mayBeEmpty) const;

    std::optional<std::filesystem::path> artFolder_;
};

}  // namespace vellora
