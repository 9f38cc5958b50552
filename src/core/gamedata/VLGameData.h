#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "posting/comments/DressQuality.h"
#include "posting/records/TaggedUser.h"

namespace vellora {

// Where the dress-up game leaves a finished outfit for the posting pipeline: the picture's caption and what it
// is redrawn from (situation, worn items, background, skin tone), the outfit's rated quality and the friends
// tagged on the post being composed. Pictures and quality live in the stored settings, so an outfit survives a
// restart between dressing and queueing; nothing is cached here. One store serves the whole run.
class VLGameData : public engine::Object {
public:
    // A handle on one picture slot: it holds only the slot number, every property reads or writes the slot's
    // stored setting ("gameDataDescription0", ...).
    struct GameImageData {
        std::int32_t Id = 0;

        std::string Description() const;
        void Description(const std::string& value) const;
        // True only while the slot's stored flag is 1 (free); a slot never written is free.
        bool IsAvailable() const;
        void IsAvailable(bool value) const;
        std::int32_t ReferenceId() const;
        void ReferenceId(std::int32_t value) const;
        // The story's situation by its number (Formal 0, Casual 1).
        std::int32_t Situation() const;
        void Situation(std::int32_t value) const;
        // Ids of the worn clothing items; empty when never written.
        std::vector<std::int32_t> DressDetails() const;
        void DressDetails(const std::vector<std::int32_t>& value) const;
        // The story location the outfit was shown on.
        std::int32_t AvatarBackgroundID() const;
        void AvatarBackgroundID(std::int32_t value) const;
        std::int32_t AvatarSkinTone() const;
        void AvatarSkinTone(std::int32_t value) const;
    };

    static constexpr const char* CurrentDressQualityKey = "CurrentDressQuality";

    // The number of picture slots.
    int maxCapacity = 4;
    // The slot last used; readers take the picture of the slot it points at.
    GameImageData _tempImageData;
    // Friends tagged on the dress-up post being composed; kept for the run only.
    static inline std::vector<TaggedUser> CurrentTaggedUsers;

    // Stores a finished outfit. It always goes to slot 0, replacing what that slot held, and the handle points
    // there afterwards. Returns true.
    bool AddToGameItems(std::int32_t referenceID, const std::string& description, std::int32_t situation,
                        const std::vector<std::int32_t>& DressDetails, std::int32_t backgroundID,
                        std::int32_t skinColor);

    // The quality of the last rated outfit, stored by name ("Positive"). Only the five names, in their exact
    // case, read as themselves; an absent or any other stored text reads as Best.
    static DressQuality CurrentDressQuality();
    static void CurrentDressQuality(DressQuality quality);
};

}  // namespace vellora
