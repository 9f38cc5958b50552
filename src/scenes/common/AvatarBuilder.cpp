/*
 * Builds the node tree of a dressable avatar and wires it to its VLAvatarDressupManager. Behind
 * stands a background picture, then a female and a male body, each a stack of full-frame images
 * made from the layer list of its gender. BuildBody fills the manager's panel table as it goes,
 * then joins the extra hair and handbag layers to their slots, and returns the few parts that
 * Build stores in the manager itself.
 */
#include "scenes/common/AvatarBuilder.h"

#include <map>
#include <string>

#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "wardrobe/avatar/AvatarLayers.h"
#include "wardrobe/avatar/VLAvatarDressupManager.h"
#include "wardrobe/avatar/VLDressupHandbagImage.h"
#include "wardrobe/avatar/VLDressupScarfImage.h"
#include "wardrobe/avatar/VLDressupToggleImage.h"
#include "wardrobe/stories/WardrobeSpriteNames.h"

namespace vellora {

namespace {

using Gender = VLPlayerData::Gender;
using Layer = AvatarLayers::Layer;
using Kind = AvatarLayers::Kind;

std::string TypeName(VLWardrobeEnums::ImageType type) {
    // The enum value is the index, so ImageTypeNames has to keep the order of ImageType. The name
    // becomes the node's name.
    return std::string(VLWardrobeEnums::ImageTypeNames[static_cast<int>(type)].name);
}

// A layer: a picture over the whole body frame that takes no taps; slot layers start hidden.
engine::Image& LayerImage(engine::Node& body, const std::string& name, bool shown) {
    engine::Node& node = body.AddChild(name);
    node.Rect().Stretch();
    auto& image = node.AddComponent<engine::Image>();
    image.SetRaycastTarget(false);
    // Only the image is disabled; its node stays active.
    image.SetEnabled(shown);
    return image;
}

void AddSlot(engine::Image& image, AvatarLayers::SlotClass slotClass) {
    engine::Node& node = image.GetNode();
    // The special slots are handled through their VLDressupImage base here, and BuildBody later
    // finds them again by their own class. A new SlotClass needs a case below, because slot is
    // written through right after the switch.
    VLDressupImage* slot = nullptr;
    switch (slotClass) {
        case AvatarLayers::SlotClass::Plain: slot = &node.AddComponent<VLDressupImage>(); break;
        case AvatarLayers::SlotClass::Toggle: slot = &node.AddComponent<VLDressupToggleImage>(); break;
        case AvatarLayers::SlotClass::Scarf: slot = &node.AddComponent<VLDressupScarfImage>(); break;
        case AvatarLayers::SlotClass::Handbag: slot = &node.AddComponent<VLDressupHandbagImage>(); break;
    }
    slot->Image = &image;
}

// A part stays null when the gender's layer list has no layer of that kind.
struct BodyParts {
    engine::Node* root = nullptr;
    engine::Image* body = nullptr;
    engine::Image* hand = nullptr;
};

BodyParts BuildBody(engine::Node& avatar, Gender gender, VLAvatarDressupManager::Panels& panels) {
    const bool female = gender == Gender::Female;
    BodyParts parts;
    engine::Node& root = avatar.AddChild(female ? "FemaleBody" : "MaleBody");
    root.Rect().sizeDelta = AvatarLayers::BodySize;
    // Both bodies start hidden, so neither shows until one is switched on.
    root.SetActive(false);
    parts.root = &root;
    // The extra layers are wired to their slots once every layer stands.
    std::map<VLWardrobeEnums::ImageType, engine::Image*> masks, backs, fronts;
    // Children are added in list order, so the order in AvatarLayers decides how the layers are
    // stacked among their siblings.
    for (const Layer& layer : AvatarLayers::Of(gender)) {
        switch (layer.kind) {
            case Kind::Body:
                parts.body = &LayerImage(root, "Body", true);
                parts.body->SetArtFile(
                    WardrobeSpriteNames::File(female ? AvatarLayers::FemaleBodySprite : AvatarLayers::MaleBodySprite));
                break;
            case Kind::Hand:
                parts.hand = &LayerImage(root, "Hand", true);
                parts.hand->SetArtFile(WardrobeSpriteNames::File(AvatarLayers::FemaleHandSprite));
                break;
            case Kind::Slot: {
                engine::Image& image = LayerImage(root, TypeName(layer.type), false);
                AddSlot(image, layer.slotClass);
                // The panel is the slot's node, indexed by its image type. A second slot of the
                // same type in one list would replace the first.
                panels[static_cast<std::size_t>(layer.type)] = &image.GetNode();
                break;
            }
            case Kind::HairMask: masks[layer.type] = &LayerImage(root, TypeName(layer.type) + "HairMask", false); break;
            case Kind::HandbagBack: backs[layer.type] = &LayerImage(root, TypeName(layer.type) + "Back", false); break;
            case Kind::HandbagFront:
                fronts[layer.type] = &LayerImage(root, TypeName(layer.type) + "Front", false);
                break;
        }
    }
    // Every type with a hair mask needs a slot layer in the same list, since its panel is used
    // without a check. If that slot is not a scarf, the mask stays unwired and hidden.
    for (auto [type, mask] : masks) {
        if (auto* scarf = panels[static_cast<std::size_t>(type)]->GetComponent<VLDressupScarfImage>()) scarf->HairMask = mask;
    }
    for (auto [type, back] : backs) {
        if (auto* bag = panels[static_cast<std::size_t>(type)]->GetComponent<VLDressupHandbagImage>()) {
            bag->HandbagBack = back;
            // Front and back come as a pair: a handbag with a back layer but no front makes at()
            // throw, which stops the build.
            bag->HandbagFront = fronts.at(type);
        }
    }
    return parts;
}

}  // namespace

VLAvatarDressupManager& AvatarBuilder::Build(engine::Node& node, const VLGenderSpecificData& genderData,
                                             const VLLocationData& backgrounds) {
    auto& avatar = node.AddComponent<VLAvatarDressupManager>();
    // Both data objects are kept by address, so they must outlive the avatar.
    avatar.GenderSpecificData = &genderData;
    avatar.LocationData = &backgrounds;
    // Added before the bodies, so it is the first of the children made here and they follow it.
    engine::Node& background = node.AddChild("Background");
    background.Rect().Stretch();
    auto& backgroundImage = background.AddComponent<engine::Image>();
    backgroundImage.SetRaycastTarget(false);
    avatar.BackgroundImage = &backgroundImage;
    const BodyParts female = BuildBody(node, Gender::Female, avatar.FemalePanels);
    avatar.FemaleBaseBodyRectTransform = female.root;
    avatar.FemaleAvatarImage = female.body;
    avatar.FemaleHand = female.hand;
    // Same steps as for the female body, but with no hand passed on: only the female one is stored
    // in the manager.
    const BodyParts male = BuildBody(node, Gender::Male, avatar.MalePanels);
    avatar.MaleBaseBodyRectTransform = male.root;
    avatar.MaleAvatarImage = male.body;
    return avatar;
}

}  // namespace vellora
