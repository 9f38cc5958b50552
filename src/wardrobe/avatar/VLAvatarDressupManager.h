#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "wardrobe/avatar/DressupSlotRules.h"
#include "wardrobe/avatar/IDressupImage.h"
#include "wardrobe/catalogue/VLGenderSpecificData.h"
#include "wardrobe/contracts/AvatarDrawer.h"
#include "wardrobe/stories/VLLocationData.h"

namespace vellora {

// The layered avatar of either gender: one slot per item kind on each body (AvatarLayers), the slot rules
// between them, the skin tone, a story background and the body scaled to the avatar's frame. Every dress-up
// picture is drawn by SetAvatar from its gender, worn ids, background and tone; several avatars live at once
// (the game's, the compose panel's, one per post picture), each with its own slots.
//
// The player's-gender forms (SetBlank(), SetItem, SetAvatar without a gender) also set the starter items'
// bought flags and announce tops, bottoms and shoes on the event bus; the given-gender forms do neither.
class VLAvatarDressupManager : public AvatarDrawer {
public:
    using ImageType = VLWardrobeData::ImageType;
    using Panels = std::array<engine::Ref<engine::Node>, VLWardrobeData::ImageTypeCount>;

    // The blank background (DressingRoom).
    static constexpr std::int32_t BlankBackground = 10;

    // The factor of the immediate scaling.
    float customScaleMultiplier = 1.0f;
    engine::Ref<const VLGenderSpecificData> GenderSpecificData;
    // The story backgrounds.
    engine::Ref<const VLLocationData> LocationData;
    engine::Ref<engine::Image> BackgroundImage;
    // Each body: its root (scaled, shown or hidden as a whole), its skin-coloured pictures, and its slot nodes
    // by ImageType (empty where the body has no slot).
    engine::Ref<engine::Node> FemaleBaseBodyRectTransform;
    engine::Ref<engine::Image> FemaleAvatarImage;
    Panels FemalePanels;
    engine::Ref<engine::Image> FemaleHand;
    engine::Ref<engine::Node> MaleBaseBodyRectTransform;
    engine::Ref<engine::Image> MaleAvatarImage;
    Panels MalePanels;

    // What the male body's tops allow, between items.
    DressupSlotRules::MaleLayering layering;
    std::int32_t currentBackgroundID = BlankBackground;
    // The measured frame height and the last scale.
    float height = 0.0f;
    float scale = 0.0f;
    // The skin tone shown.
    std::int32_t SkinToneInt = 0;

    // Blank outfit: the blank background, every slot hidden, the starter items worn (no rules), the male
    // layering flags cleared. What each slot last showed is kept.
    void SetBlank();
    void SetBlank(Gender gender);

    // Wears item `itemID` of the player's catalogue under the player's gender's rules, and announces it.
    // std::out_of_range for an id outside the catalogue, std::logic_error before the first blank reset.
    void SetItem(std::int32_t itemID);

    // Redraws the avatar: blank outfit on slots that remember nothing, the background, each id but -1 worn in
    // list order under the gender's rules, then the skin tone. The data may be another player's: an id outside
    // the catalogue or of a kind the body has no slot for is skipped, a background or tone that does not exist
    // shows the blank background or tone 0, a handbag short of its layers is drawn plain; all that a redraw
    // skips is logged in one line. A gender of neither kind throws std::out_of_range before anything changes.
    void SetAvatar(const std::vector<std::int32_t>& itemIDs, std::int32_t backgroundID, std::int32_t skinColor);
    void SetAvatar(Gender gender, const std::vector<std::int32_t>& itemIDs, std::int32_t backgroundID,
                   std::int32_t skinColor) override;

    // The ids the player's-gender slots show, in slot order.
    std::vector<std::int32_t> GetItemIDs() const;

    // std::out_of_range for an id without a picture.
    void SetBackground(std::int32_t backgroundID);
    void SetBackground(VLStoryData::Location backgroundEnum);

    // Colours the body (and the female hand) with tone `id`; std::out_of_range for a tone the gender lacks.
    // For a gender of neither kind only SkinToneInt changes.
    void SetSkinColor(std::int32_t id);
    void SetSkinColor(std::int32_t id, Gender gender);

    // Scales the body to the avatar's height h (0.025 + h x 0.001125): its frame becomes AvatarLayers::BodySize
    // times the scale. Shows that body and hides the other. The
    // timed forms wait for the end of the frame and then for the frame to have a height (reusing one measured
    // before); the immediate forms measure now and apply customScaleMultiplier.
    void ScaleAvatar();
    void ScaleAvatar(Gender gender) override;
    void ScaleAvatarFunc();
    void ScaleAvatarFunc(Gender gender) override;

protected:
    void OnInstantiated(const engine::CloneMap& map) override;

private:
    using Slots = std::vector<engine::Ref<IDressupImage>>;

    const VLGenderSpecificData& Data() const;
    Slots& SlotsOf(Gender gender);
    const Slots& SlotsOf(Gender gender) const;
    // The blank reset; `forget` also empties what the slots remember.
    void Blank(Gender gender, bool playersForm, bool forget);
    // Wears `item` on `gender`'s body under its rules; false when the body has no slot for it.
    bool Wear(Gender gender, const WardrobeItem& item, bool announce);
    void Redraw(Gender gender, bool playersForm, const std::vector<std::int32_t>& itemIDs, std::int32_t backgroundID,
                std::int32_t skinColor);
    void ApplyScale(Gender gender, float bodyScale);
    engine::Routine ScaleWhenMeasured(Gender gender);

    Slots _femalePanelsInterface;
    Slots _malePanelsInterface;
    engine::RoutineHandle scaling_ = 0;
};

}  // namespace vellora
