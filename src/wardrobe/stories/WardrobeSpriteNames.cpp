/*
 * Turns sprite names from data files into checked names and art paths. Read and ReadValue both
 * leave the judgement to Fault and differ only in how the reader reports it.
 */
#include "wardrobe/stories/WardrobeSpriteNames.h"

#include <algorithm>
#include <system_error>

namespace vellora {

std::string WardrobeSpriteNames::File(std::string_view name) {
    if (name.empty()) return {};
    return "wardrobe/" + std::string(name) + ".svg";
}

bool WardrobeSpriteNames::IsPlain(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        // Dots and slashes are not in the set, so "a/b" and ".." are refused.
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

std::string WardrobeSpriteNames::Read(DataReader& reader, std::string_view key, bool mayBeEmpty) const {
    std::string name = reader.String(key);
    if (const auto fault = Fault(name, mayBeEmpty)) reader.Fail(key, *fault);
    return name;
}

std::string WardrobeSpriteNames::ReadValue(const DataReader& value, bool mayBeEmpty) const {
    std::string name = value.AsString();
    if (const auto fault = Fault(name, mayBeEmpty)) value.Fail(*fault);
    return name;
}

std::optional<std::string> WardrobeSpriteNames::Fault(const std::string& name, bool mayBeEmpty) const {
    if (name.empty()) return mayBeEmpty ? std::nullopt : std::optional<std::string>("no sprite named");
    // Must come before the file test, which builds a path from the name.
    if (!IsPlain(name)) return "\"" + name + "\" is no sprite name (letters, digits, _ and -)";
    std::error_code error;
    // The overload with an error code does not throw; a path that cannot be examined counts as a
    // missing picture.
    if (artFolder_ && !std::filesystem::is_regular_file(*artFolder_ / File(name), error)) {
        return "the sprite \"" + name + "\" has no picture " + File(name);
    }
    return std::nullopt;
}

}  // namespace vellora
