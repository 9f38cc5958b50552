#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/save/PlayerCloudData.h"

namespace vellora {

// The save file: one MS-NRBF object graph whose root is a "PlayerCloudData" of the game's library, its members
// the record's fields in order, the collections in the base library's standard shapes.
class PlayerCloudDataFormat {
public:
    static constexpr std::string_view ClassName = "PlayerCloudData";
    static constexpr std::string_view LibraryName = "Lumenta.Core, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

    enum class Outcome {
        Loaded,
        Malformed,   // not a well-formed object graph
        NotARecord,  // a well-formed graph, but not a save record: another class, or members of other names or types
    };

    struct Decoded {
        Outcome outcome = Outcome::Malformed;
        std::optional<PlayerCloudData> record;  // present when loaded
        std::string error;                      // why the file is unreadable
    };

    static std::vector<std::uint8_t> Encode(const PlayerCloudData& record);
    static Decoded Decode(std::span<const std::uint8_t> bytes);
};

}  // namespace vellora
