/*
 * Every property of a picture slot is a separate stored setting whose key is the property's name
 * followed by the slot number. The getters and setters build that key from the handle's Id on each
 * call, so changing Id redirects the handle to another slot at once. The dress quality is stored
 * apart from the slots, as a name looked up in a table.
 */
#include "core/gamedata/VLGameData.h"

#include "core/util/ArraySettings.h"
#include "platform/settings/Settings.h"

namespace vellora {

namespace {

// Slot 0 of "gameDataSituation" is stored under "gameDataSituation0". Changing a property name or
// this format would cut off the values already saved.
std::string Key(const char* property, std::int32_t slot) { return property + std::to_string(slot); }

std::int32_t ReadInt(const char* property, std::int32_t slot, std::int32_t fallback) {
    return platform::Settings::Current().GetInt(Key(property, slot), fallback);
}

void WriteInt(const char* property, std::int32_t slot, std::int32_t value) {
    platform::Settings::Current().SetInt(Key(property, slot), value);
}

}  // namespace

std::string VLGameData::GameImageData::Description() const {
    return platform::Settings::Current().GetString(Key("gameDataDescription", Id), "");
}

// Setters are const because they change the stored setting and not the handle.
void VLGameData::GameImageData::Description(const std::string& value) const {
    platform::Settings::Current().SetString(Key("gameDataDescription", Id), value);
}

// The fallback of 1 makes an unwritten slot free, while any stored number other than 1 reads as
// taken.
bool VLGameData::GameImageData::IsAvailable() const { return ReadInt("gameDataIsAvailable", Id, 1) == 1; }

void VLGameData::GameImageData::IsAvailable(bool value) const { WriteInt("gameDataIsAvailable", Id, value ? 1 : 0); }

// The fallback equals a stored 0, so an unwritten slot and one holding 0 read alike here and in
// the other number properties with this fallback.
std::int32_t VLGameData::GameImageData::ReferenceId() const { return ReadInt("gameDataReferenceID", Id, 0); }

void VLGameData::GameImageData::ReferenceId(std::int32_t value) const { WriteInt("gameDataReferenceID", Id, value); }

std::int32_t VLGameData::GameImageData::Situation() const { return ReadInt("gameDataSituation", Id, 0); }

void VLGameData::GameImageData::Situation(std::int32_t value) const { WriteInt("gameDataSituation", Id, value); }

std::vector<std::int32_t> VLGameData::GameImageData::DressDetails() const {
    return ArraySettings::GetIntArray(Key("gameDataDressDetails", Id));
}

void VLGameData::GameImageData::DressDetails(const std::vector<std::int32_t>& value) const {
    ArraySettings::SetIntArray(Key("gameDataDressDetails", Id), value);
}

std::int32_t VLGameData::GameImageData::AvatarBackgroundID() const {
    return ReadInt("gameDataAvatarBackgroundID", Id, 0);
}

void VLGameData::GameImageData::AvatarBackgroundID(std::int32_t value) const {
    WriteInt("gameDataAvatarBackgroundID", Id, value);
}

std::int32_t VLGameData::GameImageData::AvatarSkinTone() const { return ReadInt("gameDataAvatarSkinTone", Id, 0); }

void VLGameData::GameImageData::AvatarSkinTone(std::int32_t value) const {
    WriteInt("gameDataAvatarSkinTone", Id, value);
}

bool VLGameData::AddToGameItems(std::int32_t referenceID, const std::string& description, std::int32_t situation,
                                const std::vector<std::int32_t>& DressDetails, std::int32_t backgroundID,
                                std::int32_t skinColor) {
    // The slot number must be set before the setters run, since each builds its key from it.
    _tempImageData.Id = 0;
    _tempImageData.Description(description);
    // Marks the slot as taken. The flag is not consulted first, so an outfit already in the slot
    // is overwritten.
    _tempImageData.IsAvailable(false);
    _tempImageData.ReferenceId(referenceID);
    _tempImageData.Situation(situation);
    _tempImageData.DressDetails(DressDetails);
    _tempImageData.AvatarBackgroundID(backgroundID);
    _tempImageData.AvatarSkinTone(skinColor);
    return true;
}

DressQuality VLGameData::CurrentDressQuality() {
    const std::string stored = platform::Settings::Current().GetString(CurrentDressQualityKey, "Best");
    for (const auto& entry : DressQualityNames) {
        // The match is exact: "best" or an unknown name falls through to the default below.
        if (entry.name == stored) return entry.value;
    }
    return DressQuality::Best;
}

// A value without an entry in the name table leaves the stored quality as it was.
void VLGameData::CurrentDressQuality(DressQuality quality) {
    for (const auto& entry : DressQualityNames) {
        if (entry.value == quality) {
            platform::Settings::Current().SetString(CurrentDressQualityKey, std::string(entry.name));
            return;
        }
    }
}

}  // namespace vellora
