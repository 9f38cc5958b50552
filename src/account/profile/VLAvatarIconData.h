#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vellora {

// The profile icons, numbered from 0: each an art file under data/art. Icon 0 is the fallback, never offered.
class VLAvatarIconData {
public:
    static constexpr const char* DataFile = "account/VLAvatarIconData.json";

    std::vector<std::string> avatarSprite;

    // The icon of number `n`: avatarSprite[n] when `n` is a number of the table, else icon 0 (empty without
    // icons).
    const std::string& Icon(std::int32_t n) const;

    // Reads `file` (DataFile::Load); throws DataError naming the file and the entry at fault (no icon, or an
    // empty file name).
    static VLAvatarIconData Load(const std::filesystem::path& file);
};

}  // namespace vellora
