#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/save/VLPlayerData.h"
#include "engine/Object.h"
#include "engine/ui/Color.h"
#include "wardrobe/catalogue/VLWardrobeData.h"
#include "wardrobe/stories/VLStoryData.h"
#include "wardrobe/stories/WardrobeSpriteNames.h"

namespace vellora {

// What the wardrobe keeps per gender, one record shared by every screen: the two catalogues, the skin tones,
// the stories with the index each restarts at, the drawer's background and the icons of the drawer's options
// and of the invoice's lines. Every per-gender array is indexed by VLPlayerData::Gender (Male 0, Female 1).
class VLGenderSpecificData : public engine::Object {
public:
    using Gender = VLPlayerData::Gender;
    template <class T>
    using PerGender = std::array<T, 2>;

    // A skin tone: the colour of the body's "skin" slot, and of its swatch in a tone picker.
    struct ColorStruct {
        engine::Color SkinColor;
        engine::Color DropdownColor;
    };
    // The four tone numbers.
    enum class ColorType : std::int32_t { Fair = 0, LightBrown = 1, Brown = 2, DarkBrown = 3 };
    static constexpr std::size_t ColorTypeCount = 4;

    // Colours from top to bottom, evenly spaced.
    using Gradient = std::vector<engine::Color>;

    PerGender<VLWardrobeData> WardrobeData;
    std::vector<ColorStruct> MaleSkinColor;
    std::vector<ColorStruct> FemaleSkinColor;
    PerGender<VLStoryData> StoryData;
    PerGender<std::int32_t> StoryRepeatingInitialIndex{};
    PerGender<Gradient> WardrobeDrawerBackgroundGradient;
    // Sprite names.
    PerGender<std::string> HairIcon, TopIcon, BottomIcon, ShoesIcon, AccessoriesIcon;
    PerGender<std::string> HairInvoiceIcon, TopInvoiceIcon, BottomInvoiceIcon, ShoesInvoiceIcon,
        AccessoriesInvoiceIcon;

    // The array index of `gender`; std::out_of_range for a gender of neither kind.
    static std::size_t Index(Gender gender);
    const VLWardrobeData& Wardrobe(Gender gender) const { return WardrobeData[Index(gender)]; }
    const std::vector<ColorStruct>& SkinColors(Gender gender) const {
        return Index(gender) == 0 ? MaleSkinColor : FemaleSkinColor;
    }

    // Reads the record `file` and the catalogues and stories it names by asset name (files "<name>.json" beside
    // it). Item levels go from 1 to `levels`; each starter item has its slot type; each gender has four tones and
    // a restart index among its stories. Sprite names are read by `sprites`. Throws DataError
    // naming the file and the entry at fault.
    static VLGenderSpecificData Load(const std::filesystem::path& file, std::size_t levels,
                                     const WardrobeSpriteNames& sprites);
};

}  // namespace vellora
