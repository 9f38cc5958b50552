#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "platform/contentpacks/PackReference.h"
#include "platform/contentpacks/Sprite.h"
#include "posting/records/TaggedUser.h"

namespace vellora {

// What the posting pipeline asks of the travel map's content (TravelData): the catalogue of countries and
// places, the player's current choice, the fan comments of the chosen place and the place pictures. The
// mini-games implement it.
class TravelCatalogue : public engine::Object {
public:
    // Called once with the finished load: the picture, or null when the pack has none.
    using SpriteAction = std::function<void(std::shared_ptr<const platform::Sprite>)>;

    // The stored setting of the verified tier a paid travel upload keeps until its post is queued: the number
    // of a RewardType, TravelV1 to TravelV4; any other value (20, NoReward, when none) counts as none.
    static constexpr const char* VerifiedRewardTypeKey = "travelVerifiedRewardType";

    // One caption a place offers, with the fan comment that goes with it.
    struct Captions {
        std::string descriptions;
        std::string comments;
    };
    struct places {
        std::string Placename;
        platform::PackReference PlaceIcon;  // the place's picture in the travel pack
        std::vector<Captions> CaptionData;
    };
    struct City {
        std::string Countryname;
        std::vector<places> Place;
    };

    // AllCities[country].Place[place].
    virtual const std::vector<City>& AllCities() const = 0;

    // The player's current choice, kept in the stored settings: country, place (-1 for none) and the caption
    // chosen on the compose panel (-1 for none).
    virtual int CurrentCountryIndex() const = 0;
    virtual int CurrentImageIndex() const = 0;
    virtual int CurrentTravelDescriptionIndex() const = 0;
    // The friends tagged on the travel post being composed.
    virtual std::vector<TaggedUser> CurrentTaggedUsers() const = 0;
    // What the compose panel chose for the post: the caption (an index into the current place's captions) and
    // the tagged friends.
    virtual void CurrentTravelDescriptionIndex(int index) = 0;
    virtual void CurrentTaggedUsers(std::vector<TaggedUser> users) = 0;
    // `count` caption indexes of the current place, taken from a stored cycle.
    virtual std::vector<int> GetRandomLocationDescription(int count) = 0;

    // The comments texts of the first `count` captions of the current place.
    virtual std::vector<std::string> GetComments(int count) const = 0;
    // Loads the picture of a place from the travel pack and calls `action` later with it. An index outside the
    // catalogue throws std::out_of_range before anything is loaded.
    virtual void SetPlaceImage(int countryID, int placeID, SpriteAction action) = 0;
};

}  // namespace vellora
