/*
 * Appends a batch of clothing items to a catalogue's JSON, renumbers the items and checks the
 * result with the game's own item reader. The batch's fields act as a template: each display
 * sprite yields one item, and only the display and worn sprites differ between them. New items
 * carry id 0 until SetID runs over the whole list.
 */
#include "WardrobeBuilder.h"

#include <cmath>
#include <cstdint>

#include "core/save/VLPlayerData.h"
#include "wardrobe/catalogue/WardrobeItem.h"
#include "wardrobe/stories/VLStoryData.h"

namespace {

using vellora::DataReader;
using Json = WardrobeBuilder::Json;

std::string TypeName(WardrobeBuilder::ImageType type) {
    for (const auto& entry : vellora::VLWardrobeEnums::ImageTypeNames) {
        if (entry.value == type) return std::string(entry.name);
    }
    return {};
}

Json Flags(std::size_t count) { return Json(std::vector<bool>(count, false)); }

// A whole number is written as the hand-written files write it, without a decimal point.
Json Number(double value) {
    // 2.0 becomes 2 while 2.5 stays as it is. The limit keeps the conversion within the integer's
    // range, and infinity and NaN fail the test and pass through unchanged.
    if (value == std::floor(value) && std::fabs(value) < 1e9) return static_cast<std::int64_t>(value);
    return value;
}

template <std::size_t N>
Json Numbers(const std::array<double, N>& values) {
    Json list = Json::array();
    for (const double value : values) list.push_back(Number(value));
    return list;
}

}  // namespace

void WardrobeBuilder::AddImageDetails(Json& catalogue) const {
    Json& list = catalogue["WardrobeList"];
    for (std::size_t i = 0; i < DisplaySprites.size(); ++i) {
        Json item;
        item["ID"] = 0;
        item["LocalPosition"] = Numbers(panelImage.localPosition);
        item["LocalRotation"] = Numbers(panelImage.localRotation);
        item["ImageHeight"] = Number(panelImage.height);
        item["ImageWidth"] = Number(panelImage.width);
        item["ImageSprite"] = DisplaySprites[i];
        item["Type"] = TypeName(imageType);
        item["AvailableLevel"] = AvailableLevel;
        item["PriceMultiplier"] = Number(PriceMultiplier);
        // Worn pictures are matched by position: with three display sprites and one game sprite,
        // the second and third item get "".
        item["GameSprite"] = i < GameSprite.size() ? GameSprite[i] : "";
        item["MaskSprite"] = MaskSprites;
        item["AdditionaSprites"] = AdditionalSprites;
        // The fit lists are sized by the game's own counts, one flag for each situation or
        // location.
        item["Situation"] = Flags(vellora::VLStoryData::SituationCount);
        item["SituationBonus"] = Flags(vellora::VLStoryData::SituationCount);
        item["Location"] = Flags(vellora::VLStoryData::LocationCount);
        item["LocationBonus"] = Flags(vellora::VLStoryData::LocationCount);
        item["MoveWristFrontLayer"] = moveWristFrontLayer;
        item["ShirtHaveInner"] = shirtHaveInner;
        item["WearTie"] = false;
        item["WearBoeTie"] = false;
        item["SetDressForward"] = false;
        item["Colors"] = {{"main", Colors[0]}, {"shade", Colors[1]}, {"accent", Colors[2]}};
        list.push_back(std::move(item));
    }
}

void WardrobeBuilder::SetID(Json& catalogue) {
    Json& list = catalogue["WardrobeList"];
    // Counts from 0 and overwrites ids that were already set, so running it again without other
    // edits changes nothing.
    for (std::size_t i = 0; i < list.size(); ++i) list[i]["ID"] = i;
}

void WardrobeBuilder::Check(const Json& catalogue, const std::string& file) {
    // The number of entries in the followers table is the number of levels, the same limit BatchOf
    // applies to --level.
    const std::size_t levels = vellora::VLPlayerData::followersRequired.size();
    // Sprite names are checked for their form only: the tool may run on a catalogue outside the game's data.
    const vellora::WardrobeSpriteNames sprites(std::nullopt);
    DataReader root(catalogue, file);
    // The values read are dropped; the check consists in the reader throwing at the first fault.
    root.Read([&](DataReader& object) {
        for (const char* list : {"PurchasedAtStart", "AvaliableAtStart"}) {
            object.Array(list, [](DataReader& id) { return id.AsInt(0); });
        }
        object.Array("WardrobeList",
                     [&](DataReader& entry) { return vellora::WardrobeItem::Read(entry, levels, sprites); });
    });
}
