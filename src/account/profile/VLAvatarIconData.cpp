/*
 * Loads the icon table and looks icons up by number, so that a number the table does not have
 * still gives a usable result.
 */
#include "account/profile/VLAvatarIconData.h"

#include "account/onboarding/GenreListReader.h"
#include "core/data/DataFile.h"

namespace vellora {

// Returns a reference, so the empty result is a static that outlives the call. With five icons, 7
// and -1 both give icon 0.
const std::string& VLAvatarIconData::Icon(std::int32_t n) const {
    static const std::string none;
    if (avatarSprite.empty()) return none;
    if (n < 0 || static_cast<std::size_t>(n) >= avatarSprite.size()) return avatarSprite[0];
    return avatarSprite[static_cast<std::size_t>(n)];
}

VLAvatarIconData VLAvatarIconData::Load(const std::filesystem::path& file) {
    return DataFile::Load(file, [](DataReader& root) {
        VLAvatarIconData icons;
        icons.avatarSprite = root.Array("avatarSprite", ReadNonEmptyText, 1);
        return icons;
    });
}

}  // namespace vellora
