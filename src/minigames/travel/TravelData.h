#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "minigames/contracts/TravelCatalogue.h"
#include "platform/contentpacks/PackReference.h"

namespace vellora {

// The travel map's content: the twenty countries, in the order of `countries`, each with its flag and its
// places, each place with its picture and its captions. The player's choice lives in the stored settings (every
// access reads or writes the store), the friends tagged on the post being composed in memory only.
class TravelData : public TravelCatalogue {
public:
    static constexpr const char* DataFile = "travel/TravelData.json";
    static constexpr const char* PackLabel = "TravelPack";
    static constexpr int CountryCount = 20;
    static constexpr int PlacesPerCountry = 4;
    static constexpr int CaptionsPerPlace = 4;

    static constexpr const char* CurrentCountryKey = "currentLocationIndex";
    static constexpr const char* CurrentImageKey = "currentImageIndex";
    static constexpr const char* CurrentDescriptionKey = "currentTravelDescriptionIndex";
    static constexpr const char* CountryCycleKey = "countryCycle";
    static constexpr const char* LocationCycleKey = "locationCycle";
    static constexpr const char* DescriptionCycleKey = "travelDescriptionCycle";

    // The value names are matched, exactly, against the geo-IP country name.
    enum class countries : std::int32_t {
        Australia, Brazil, China, Croatia, France, Greece, India, Indonesia, Italy, Japan,
        Mexico, SouthAfrica, SouthKorea, Spain, Thailand, Turkey, UAE, UK, US, Vietnam
    };
    static const std::array<const char*, CountryCount>& CountryNames();

    // Reads and checks `file`: the twenty countries in enum order, four places each, four captions per place.
    // A fault throws DataError naming the file and the entry.
    static TravelData Load(const std::filesystem::path& file);

    const std::vector<City>& AllCities() const override { return cities_; }
    // The flag of country `country`; std::out_of_range outside the catalogue.
    const platform::PackReference& CountryIcon(int country) const;

    int CurrentCountryIndex() const override;
    void CurrentCountryIndex(int index);
    int CurrentImageIndex() const override;
    void CurrentImageIndex(int index);
    int CurrentTravelDescriptionIndex() const override;
    void CurrentTravelDescriptionIndex(int index) override;
    std::vector<TaggedUser> CurrentTaggedUsers() const override { return taggedUsers_; }
    void CurrentTaggedUsers(std::vector<TaggedUser> users) override { taggedUsers_ = std::move(users); }

    // `count` distinct indexes of a list of `size` items, walking the stored cycle under `cycleKey` with a
    // fresh seed on every call.
    static std::vector<int> Pick(int count, int size, const char* cycleKey);

    // A stored choice that names no place of this catalogue (another version's, or -1) gives no captions and
    // no comments, with one logged line.
    std::vector<int> GetRandomLocationDescription(int count) override;
    std::vector<std::string> GetComments(int count) const override;
    void SetPlaceImage(int countryID, int placeID, SpriteAction action) override;
    // The flag of `countryID` from the pack, as SetPlaceImage does for a place.
    void SetCountryFlagImage(int countryID, SpriteAction action) const;

    // The sprite-cache keys of a flag and of a place picture.
    static std::string FlagKey(int country);
    static std::string PlaceKey(int country, int place);

private:
    // The place of the stored choice; null (logged) when there is none.
    const places* CurrentPlace() const;

    std::vector<City> cities_;
    std::vector<platform::PackReference> countryIcons_;
    static inline std::vector<TaggedUser> taggedUsers_;
};

}  // namespace vellora
