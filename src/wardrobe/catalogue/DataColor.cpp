/*
 * Reads a colour code as text and parses it, either from an object's key or from an array element,
 * and reports text that does not parse as a fault at that entry.
 */
#include "wardrobe/catalogue/DataColor.h"

#include <optional>
#include <string>

#include "engine/art/ColorCode.h"

namespace vellora {

namespace {

std::string Fault(const std::string& code) { return "\"" + code + "\" is no colour code (#rrggbb or #rrggbbaa)"; }

}  // namespace

engine::Color DataColor::Read(DataReader& reader, std::string_view key) {
    const std::string code = reader.String(key);
    const std::optional<engine::Color> color = engine::ColorCode::Parse(code);
    if (!color) reader.Fail(key, Fault(code));
    // Relies on Fail not returning: past the check above, the colour must hold a value.
    return *color;
}

engine::Color DataColor::ReadValue(const DataReader& value) {
    const std::string code = value.AsString();
    const std::optional<engine::Color> color = engine::ColorCode::Parse(code);
    if (!color) value.Fail(Fault(code));
    return *color;
}

}  // namespace vellora
