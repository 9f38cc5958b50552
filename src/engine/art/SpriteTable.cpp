/*
 * Builds a lookup from sprite names to picture entries out of a JSON file and holds the one table
 * the process currently uses. Load checks the document's outer shape, then passes each member of
 * "sprites" to ReadEntry and wraps its bare fault with the file and sprite names. The table grows
 * in a local, so a fault leaves the current one as it was; SetCurrent is the separate step that
 * replaces it.
 */
#include "engine/art/SpriteTable.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/Node.h"

namespace engine {

namespace {

using Json = nlohmann::json;

SpriteTable& CurrentTable() {
    static SpriteTable table;
    return table;
}

// Reads one entry; throws the fault alone (the caller names the file and the entry).
SpriteEntry ReadEntry(const Json& value, const std::filesystem::path& folder, const Palette& palette) {
    if (!value.is_object()) throw std::runtime_error("not an object");
    SpriteEntry entry;
    for (const auto& [key, field] : value.items()) {
        if (key == "file") {
            if (!field.is_string() || field.get_ref<const std::string&>().empty()) {
                throw std::runtime_error("\"file\" is not a file name");
            }
            entry.file = folder / field.get<std::string>();
        } else if (key == "colors") {
            if (!field.is_object()) throw std::runtime_error("\"colors\" is not an object of slot colours");
            for (const auto& [slot, color] : field.items()) {
                // A value that is not a string becomes nullopt here and so meets the same error as
                // a name that does not resolve.
                std::optional<Color> resolved =
                    color.is_string() ? ColorCode::Resolve(color.get_ref<const std::string&>(), palette) : std::nullopt;
                if (!resolved) {
                    throw std::runtime_error("colour of slot \"" + slot + "\" (" + color.dump() +
                                             ") is neither #rrggbb, #rrggbbaa nor a palette name");
                }
                entry.colors[slot] = *resolved;
            }
        } else if (key == "slice") {
            bool valid = field.is_array() && field.size() == 4;
            // The type is tested before get<float>, whose own JSON type error is not a
            // std::runtime_error and would slip past the catch in Load.
            for (std::size_t i = 0; valid && i < 4; ++i) {
                valid = field[i].is_number() && field[i].get<float>() >= 0.0f && std::isfinite(field[i].get<float>());
            }
            if (!valid) throw std::runtime_error("\"slice\" is not four insets of at least 0 (left, top, right, bottom)");
            // The order changes here: [1, 2, 3, 4] gives left 1, top 2, right 3, bottom 4.
            entry.slice = Padding{.left = field[0].get<float>(), .right = field[2].get<float>(),
                                  .top = field[1].get<float>(), .bottom = field[3].get<float>()};
        } else {
            throw std::runtime_error("unknown key \"" + key + "\"");
        }
    }
    // Keys come in no fixed order, so a missing "file" shows only after the loop; an empty name
    // was already refused there.
    if (entry.file.empty()) throw std::runtime_error("no \"file\"");
    return entry;
}

}  // namespace

SpriteTable SpriteTable::Load(const std::filesystem::path& file, const Palette& palette) {
    const std::string name = file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("Sprite table " + name + ": cannot be read");
    Json document = Json::parse(in, nullptr, false);
    if (document.is_discarded()) throw std::runtime_error("Sprite table " + name + ": not valid JSON");
    if (!document.is_object() || !document.contains("sprites") || !document["sprites"].is_object()) {
        throw std::runtime_error("Sprite table " + name + ": has no \"sprites\" object");
    }
    SpriteTable table;
    // Set before the loop, because ReadEntry joins it to each file name.
    table.folder_ = file.parent_path();
    for (const auto& [sprite, value] : document["sprites"].items()) {
        try {
            table.entries_.emplace(sprite, ReadEntry(value, table.folder_, palette));
        } catch (const std::runtime_error& fault) {
            throw std::runtime_error("Sprite table " + name + ": sprite \"" + sprite + "\": " + fault.what());
        }
    }
    return table;
}

const SpriteEntry* SpriteTable::Find(std::string_view name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

const SpriteTable& SpriteTable::Current() { return CurrentTable(); }

void SpriteTable::SetCurrent(SpriteTable table) {
    // Destroys the old entries, so a pointer that Find returned from the previous current table
    // must not be kept across this call.
    CurrentTable() = std::move(table);
    Node::MarkChanged();
}

}  // namespace engine
