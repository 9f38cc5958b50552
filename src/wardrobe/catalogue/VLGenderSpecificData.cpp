/*
 * Loads the per-gender wardrobe record and, through the asset names in it, each gender's catalogue
 * and stories from files in the same folder. ReadPerGender turns a two-entry array into a pair, so
 * an entry's position in the file decides its gender. Each catalogue is checked against
 * StarterOutfit as soon as it is read. The stories have to be read before the restart indices,
 * whose upper limit comes from them.
 */
#include "wardrobe/catalogue/VLGenderSpecificData.h"

#include <algorithm>
#include <stdexcept>

#include "core/data/DataFile.h"
#include "wardrobe/catalogue/DataAssetName.h"
#include "wardrobe/catalogue/DataColor.h"
#include "wardrobe/catalogue/StarterOutfit.h"

namespace vellora {

namespace {

using Gender = VLPlayerData::Gender;
template <class T>
using PerGender = VLGenderSpecificData::PerGender<T>;

constexpr const char* GenderNames[] = {"male", "female"};

// A two-entry array (male, female) of `key`; `read` gets each entry's reader and its gender.
template <class Fn>
auto ReadPerGender(DataReader& root, std::string_view key, Fn&& read) {
    // The number of entries read so far is the gender of the next one: entry 0 is read as Male and
    // entry 1 as Female. This relies on the reader being called once per entry, in file order.
    std::size_t index = 0;
    auto entries = root.Array(
        key, [&](DataReader& entry) { return read(entry, static_cast<Gender>(index++)); }, 2, 2);
    // The limits 2, 2 above hold the array to two entries, which is what lets the move below fill
    // this pair exactly.
    PerGender<typename decltype(entries)::value_type> pair{};
    std::move(entries.begin(), entries.end(), pair.begin());
    return pair;
}

// Refuses a catalogue whose starter items are missing or of another slot type.
void CheckStarters(DataReader& root, const VLWardrobeData& catalogue, Gender gender) {
    for (const StarterOutfit::Item& starter : StarterOutfit::Of(gender)) {
        const std::string which = "item " + std::to_string(starter.id) + ", a starter item of the " +
                                  GenderNames[static_cast<int>(gender)] + " avatar, ";
        // Contains is asked first so that a missing id is reported as a fault of the WardrobeList
        // entry; Item on its own would throw std::out_of_range.
        if (!catalogue.Contains(starter.id)) root.Fail("WardrobeList", which + "is missing");
        // The starter tables carry the slot type as well as the id, so reordering a catalogue is
        // noticed here: for the female avatar, item 41 has to be of type Lips.
        if (catalogue.Item(starter.id).Type != starter.type) {
            root.Fail("WardrobeList", which + "must be a " +
                                          std::string(VLWardrobeEnums::ImageTypeNames[static_cast<int>(starter.type)].name));
        }
    }
}

PerGender<std::string> ReadIcons(DataReader& root, std::string_view key, const WardrobeSpriteNames& sprites) {
    return ReadPerGender(root, key, [&sprites](DataReader& name, Gender) { return sprites.ReadValue(name); });
}

// Both limits are ColorTypeCount, so a list with a tone too few or too many is refused.
std::vector<VLGenderSpecificData::ColorStruct> ReadTones(DataReader& root, std::string_view key) {
    return root.Array(
        key,
        [](DataReader& tone) {
            VLGenderSpecificData::ColorStruct color;
            color.SkinColor = DataColor::Read(tone, "SkinColor");
            color.DropdownColor = DataColor::Read(tone, "DropdownColor");
            return color;
        },
        VLGenderSpecificData::ColorTypeCount, VLGenderSpecificData::ColorTypeCount);
}

}  // namespace

std::size_t VLGenderSpecificData::Index(Gender gender) {
    // The test comes before the cast because an enumeration variable can hold a number with no
    // enumerator; 2, for example, would index past the end of the two-entry arrays.
    if (gender != Gender::Male && gender != Gender::Female) throw std::out_of_range("gender");
    return static_cast<std::size_t>(gender);
}

VLGenderSpecificData VLGenderSpecificData::Load(const std::filesystem::path& file, std::size_t levels,
                                                const WardrobeSpriteNames& sprites) {
    const std::filesystem::path folder = file.parent_path();
    return DataFile::Load(file, [&](DataReader& root) {
        VLGenderSpecificData data;
        data.WardrobeData = ReadPerGender(root, "WardrobeData", [&](DataReader& name, Gender gender) {
            // The inner load has its own reader, `asset`, standing on the catalogue file.
            // CheckStarters is given that reader and not `root`, since WardrobeList is a key of
            // the catalogue and not of this record.
            return DataFile::Load(DataAssetName::ReadValue(name, folder), [&](DataReader& asset) {
                VLWardrobeData catalogue = VLWardrobeData::Read(asset, levels, sprites);
                CheckStarters(asset, catalogue, gender);
                return catalogue;
            });
        });
        data.MaleSkinColor = ReadTones(root, "MaleSkinColor");
        data.FemaleSkinColor = ReadTones(root, "FemaleSkinColor");
        data.StoryData = ReadPerGender(root, "StoryData", [&folder](DataReader& name, Gender) {
            return DataFile::Load(DataAssetName::ReadValue(name, folder), VLStoryData::Read);
        });
        data.StoryRepeatingInitialIndex =
            ReadPerGender(root, "StoryRepeatingInitialIndex", [&data](DataReader& index, Gender gender) {
                // Reads StoryData of the same gender, so this step must stay after the one that
                // fills it.
                const std::size_t stories = data.StoryData[Index(gender)].situation.size();
                // For 5 stories the limits are 0 and 4. The cast comes before the subtraction, so
                // an empty list gives -1 as the upper limit instead of a huge unsigned number.
                return index.AsInt(0, static_cast<int>(stories) - 1);
            });
        data.WardrobeDrawerBackgroundGradient =
            ReadPerGender(root, "WardrobeDrawerBackgroundGradient", [](DataReader& gradient, Gender) {
                return gradient.AsArray([](DataReader& color) { return DataColor::ReadValue(color); }, 2);
            });
        data.HairIcon = ReadIcons(root, "HairIcon", sprites);
        data.TopIcon = ReadIcons(root, "TopIcon", sprites);
        data.BottomIcon = ReadIcons(root, "BottomIcon", sprites);
        data.ShoesIcon = ReadIcons(root, "ShoesIcon", sprites);
        data.AccessoriesIcon = ReadIcons(root, "AccessoriesIcon", sprites);
        data.HairInvoiceIcon = ReadIcons(root, "HairInvoiceIcon", sprites);
        data.TopInvoiceIcon = ReadIcons(root, "TopInvoiceIcon", sprites);
        data.BottomInvoiceIcon = ReadIcons(root, "BottomInvoiceIcon", sprites);
        data.ShoesInvoiceIcon = ReadIcons(root, "ShoesInvoiceIcon", sprites);
        data.AccessoriesInvoiceIcon = ReadIcons(root, "AccessoriesInvoiceIcon", sprites);
        return data;
    });
}

}  // namespace vellora
