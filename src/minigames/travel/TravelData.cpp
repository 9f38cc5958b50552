/*
 * Reads and checks the travel catalogue, then answers questions about it using choices kept in the
 * settings store. Loading insists on a fixed country order and on pack references that match each
 * entry's position, so an index means the same country or place in the data, the pack and the
 * sprite cache. The current country, place and description live in the settings, not in the
 * object, so separate copies of the catalogue share them. Stored choices are checked when the
 * current place is looked up, not when they are set.
 */
#include "minigames/travel/TravelData.h"

#include <stdexcept>

#include "core/content/AssetManager.h"
#include "core/data/DataFile.h"
#include "core/util/RewardDataHelperClass.h"
#include "engine/Log.h"
#include "platform/settings/Settings.h"

namespace vellora {

namespace {

// Negative indexes are refused too, which covers the -1 that stands for no stored place.
bool Within(int index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }

int Stored(const char* key, int fallback) { return platform::Settings::Current().GetInt(key, fallback); }

void Store(const char* key, int value) { platform::Settings::Current().SetInt(key, value); }

// Accepts an entry only when its text equals the key built from its position: place 2 of country 4
// must read "t|4|2".
platform::PackReference ReadReference(DataReader& entry, std::string_view key, const std::string& expected) {
    const std::string value = entry.String(key);
    // The pack's index lists the pictures under the sprite-cache keys, so the two never drift apart.
    if (value != expected) entry.Fail(key, "is \"" + value + "\"; the pack entry must be \"" + expected + "\"");
    return {TravelData::PackLabel, value};
}

}  // namespace

const std::array<const char*, TravelData::CountryCount>& TravelData::CountryNames() {
    // The position in this list is the country index, so Australia is 0 and Brazil 1. Reordering
    // it would change what stored indexes and pack keys refer to, and Load would refuse a file in
    // the old order.
    static const std::array<const char*, CountryCount> names{
        "Australia", "Brazil", "China",      "Croatia", "France", "Greece", "India", "Indonesia", "Italy", "Japan",
        "Mexico",    "SouthAfrica", "SouthKorea", "Spain", "Thailand", "Turkey", "UAE", "UK", "US", "Vietnam"};
    return names;
}

TravelData TravelData::Load(const std::filesystem::path& file) {
    return DataFile::Load(file, [](DataReader& root) {
        TravelData data;
        int country = 0;
        auto cities = root.Array(
            "AllCities",
            [&](DataReader& entry) {
                // Countries are numbered as they are read; the value is taken before the
                // increment, so the first is 0 and its flag key is "t|0".
                const int c = country++;
                City city;
                city.Countryname = entry.String("Countryname");
                if (city.Countryname != CountryNames()[static_cast<std::size_t>(c)]) {
                    entry.Fail("Countryname", "is \"" + city.Countryname + "\"; country " + std::to_string(c) +
                                                  " must be \"" + CountryNames()[static_cast<std::size_t>(c)] + "\"");
                }
                data.countryIcons_.push_back(ReadReference(entry, "CountryIcon", FlagKey(c)));
                // Restarts for each country, so the first place of country 3 has the key "t|3|0"
                // however many places came before.
                int place = 0;
                city.Place = entry.Array(
                    "Place",
                    [&](DataReader& placeEntry) {
                        const int p = place++;
                        places spot;
                        spot.Placename = placeEntry.String("Placename");
                        if (spot.Placename.empty()) placeEntry.Fail("Placename", "is empty");
                        spot.PlaceIcon = ReadReference(placeEntry, "PlaceIcon", PlaceKey(c, p));
                        spot.CaptionData = placeEntry.Array(
                            "CaptionData",
                            [](DataReader& caption) {
                                caption.String("DescriptionType");
                                Captions text{caption.String("descriptions"), caption.String("comments")};
                                if (text.descriptions.empty()) caption.Fail("descriptions", "is empty");
                                if (text.comments.empty()) caption.Fail("comments", "is empty");
                                return text;
                            },
                            CaptionsPerPlace, CaptionsPerPlace);
                        return spot;
                    },
                    PlacesPerCountry, PlacesPerCountry);
                return city;
            },
            CountryCount, CountryCount);
        data.cities_ = std::move(cities);
        return data;
    });
}

const platform::PackReference& TravelData::CountryIcon(int country) const {
    // A bad argument throws here, whereas CurrentPlace logs a bad stored choice and returns null.
    if (!Within(country, countryIcons_.size())) throw std::out_of_range("No travel country " + std::to_string(country));
    return countryIcons_[static_cast<std::size_t>(country)];
}

// An unset country falls back to 0, but an unset place or description falls back to -1. Until a
// photo has been chosen, CurrentPlace therefore finds no place.
int TravelData::CurrentCountryIndex() const { return Stored(CurrentCountryKey, 0); }
void TravelData::CurrentCountryIndex(int index) { Store(CurrentCountryKey, index); }
int TravelData::CurrentImageIndex() const { return Stored(CurrentImageKey, -1); }
void TravelData::CurrentImageIndex(int index) { Store(CurrentImageKey, index); }
int TravelData::CurrentTravelDescriptionIndex() const { return Stored(CurrentDescriptionKey, -1); }
void TravelData::CurrentTravelDescriptionIndex(int index) { Store(CurrentDescriptionKey, index); }

// The cycle is read from the settings, handed to the helper and stored again, so the next pick
// under the same key carries on from it. The seed starts at 0 on each call and is not stored.
// Places and captions use separate key constants for their cycles.
std::vector<int> TravelData::Pick(int count, int size, const char* cycleKey) {
    int cycle = Stored(cycleKey, 0);
    int seed = 0;
    auto indexes = RewardDataHelperClass::GetNextRewardIndexes(count, size, cycle, seed);
    Store(cycleKey, cycle);
    return indexes;
}

// Gives a pointer into `cities_`, so it must not outlive this object or a change to that list. It
// is null when either stored index is out of range, such as country 0 with place -1, and callers
// must test for that.
const TravelCatalogue::places* TravelData::CurrentPlace() const {
    const int country = CurrentCountryIndex();
    const int place = CurrentImageIndex();
    // The country is tested first, because the place test already indexes `cities_` with it.
    if (!Within(country, cities_.size()) || !Within(place, cities_[static_cast<std::size_t>(country)].Place.size())) {
        engine::Log::Error("No travel place " + std::to_string(country) + "|" + std::to_string(place) +
                           " in the catalogue: no captions or comments");
        return nullptr;
    }
    return &cities_[static_cast<std::size_t>(country)].Place[static_cast<std::size_t>(place)];
}

// Returns positions in the current place's `CaptionData`, not the texts, and moves the stored
// description cycle on. Without a current place the list is empty and the cycle is untouched.
std::vector<int> TravelData::GetRandomLocationDescription(int count) {
    const places* place = CurrentPlace();
    if (!place) return {};
    return Pick(count, static_cast<int>(place->CaptionData.size()), DescriptionCycleKey);
}

// Takes comments in catalogue order, with no random pick and no stored cycle. A count of zero or
// less gives none, and a count above the number of captions gives them all.
std::vector<std::string> TravelData::GetComments(int count) const {
    const places* place = CurrentPlace();
    std::vector<std::string> comments;
    if (!place) return comments;
    for (const Captions& caption : place->CaptionData) {
        if (static_cast<int>(comments.size()) >= count) break;
        comments.push_back(caption.comments);
    }
    return comments;
}

void TravelData::SetPlaceImage(int countryID, int placeID, SpriteAction action) {
    // Both indexes are checked before the request, since they are used directly to reach the
    // place's icon; a bad pair throws and `action` is not called.
    if (!Within(countryID, cities_.size()) || !Within(placeID, cities_[static_cast<std::size_t>(countryID)].Place.size())) {
        throw std::out_of_range("No travel place " + std::to_string(countryID) + "|" + std::to_string(placeID));
    }
    AssetManager::Instance().GetSprite(PlaceKey(countryID, placeID),
                                       cities_[static_cast<std::size_t>(countryID)].Place[static_cast<std::size_t>(placeID)].PlaceIcon,
                                       [action = std::move(action)](const std::shared_ptr<const platform::Sprite>& sprite) {
                                           // An empty action is allowed. The sprite is passed on
                                           // as it arrives, so the action itself must allow for a
                                           // null one.
                                           if (action) action(sprite);
                                       });
}

void TravelData::SetCountryFlagImage(int countryID, SpriteAction action) const {
    // CountryIcon makes the range check while the arguments are worked out, so a bad country
    // throws before the request is made.
    AssetManager::Instance().GetSprite(FlagKey(countryID), CountryIcon(countryID),
                                       [action = std::move(action)](const std::shared_ptr<const platform::Sprite>& sprite) {
                                           if (action) action(sprite);
                                       });
}

// Load compares the data file with these keys, so a change of format here needs the same change in
// the data.
std::string TravelData::FlagKey(int country) { return "t|" + std::to_string(country); }

// The bar between the numbers keeps keys distinct: country 1, place 12 gives "t|1|12" and country
// 11, place 2 gives "t|11|2", which would be the same without it.
std::string TravelData::PlaceKey(int country, int place) {
    return "t|" + std::to_string(country) + "|" + std::to_string(place);
}

}  // namespace vellora
