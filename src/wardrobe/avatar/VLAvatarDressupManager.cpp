/*
 * Dresses a two-bodied avatar from item ids, a background and a skin tone. Blank rebuilds the
 * chosen gender's slot list from its panels and puts the starter outfit on; Redraw starts from
 * there and sends each usable id through Wear, which lets the slot show or take off the item and
 * then runs the gender's rules over the slots. The slot lists are empty until the first Blank, so
 * SetItem needs one before it. The male layering flags carry over from one Wear to the next until
 * Blank clears them. Scaling runs apart from dressing: it measures the node's frame, at once or in
 * a routine, and ApplyScale sizes one body and hides the other.
 */
#include "wardrobe/avatar/VLAvatarDressupManager.h"

#include <stdexcept>
#include <string>

#include "core/events/EventManager.h"
#include "engine/Log.h"
#include "wardrobe/avatar/AvatarLayers.h"
#include "wardrobe/catalogue/StarterOutfit.h"
#include "wardrobe/stories/WardrobeSpriteNames.h"

namespace vellora {

namespace {

using Gender = VLPlayerData::Gender;
using Type = VLWardrobeData::ImageType;

constexpr float BaseScale = 0.025f;
constexpr float ScalePerUnit = 0.001125f;

// A frame 800 high gives 0.025 + 800 x 0.001125 = 0.925.
float ScaleFor(float frameHeight) { return BaseScale + frameHeight * ScalePerUnit; }

// The sign is tested before the cast, which would turn -1 into a huge unsigned number. With 3
// entries, 0 to 2 pass and 3 does not.
bool Within(std::int32_t index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }

// The separator goes in front of a part once the text holds something, so "a" and "b" give "a; b"
// with nothing trailing.
std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
    return text;
}

}  // namespace

void VLAvatarDressupManager::SetBlank() { Blank(VLPlayerData::gender(), true, false); }

void VLAvatarDressupManager::SetBlank(Gender gender) { Blank(gender, false, false); }

void VLAvatarDressupManager::SetItem(std::int32_t itemID) {
    const Gender gender = VLPlayerData::gender();
    // Looked up before the slots are checked, so an unknown id throws out_of_range even on an
    // avatar that was not reset yet.
    const WardrobeItem& item = Data().Wardrobe(gender).Item(itemID);
    if (SlotsOf(gender).empty()) throw std::logic_error("the avatar has no slots before its first blank reset");
    if (!Wear(gender, item, true)) {
        engine::Log::Error("Wardrobe item " + std::to_string(itemID) + " has no slot on the avatar");
    }
}

void VLAvatarDressupManager::SetAvatar(const std::vector<std::int32_t>& itemIDs, std::int32_t backgroundID,
                                       std::int32_t skinColor) {
    Redraw(VLPlayerData::gender(), true, itemIDs, backgroundID, skinColor);
}

void VLAvatarDressupManager::SetAvatar(Gender gender, const std::vector<std::int32_t>& itemIDs,
                                       std::int32_t backgroundID, std::int32_t skinColor) {
    Redraw(gender, false, itemIDs, backgroundID, skinColor);
}

std::vector<std::int32_t> VLAvatarDressupManager::GetItemIDs() const {
    std::vector<std::int32_t> ids;
    // Goes through the slots rather than a stored list, so items that the rules or a toggle took
    // off are left out. Before the first blank reset the result is empty.
    for (const auto& slot : SlotsOf(VLPlayerData::gender())) {
        if (const IDressupImage* shown = slot.Get(); shown && shown->GetID() != -1) ids.push_back(shown->GetID());
    }
    return ids;
}

void VLAvatarDressupManager::SetBackground(std::int32_t backgroundID) {
    const VLLocationData* locations = LocationData.Get();
    if (!locations) throw std::logic_error("the avatar has no backgrounds");
    // Checked before anything is assigned, so a bad id leaves both the picture and
    // currentBackgroundID as they were.
    if (!Within(backgroundID, locations->locationSprite.size())) {
        throw std::out_of_range("no background " + std::to_string(backgroundID));
    }
    if (engine::Image* background = BackgroundImage.Get()) {
        background->SetArtFile(WardrobeSpriteNames::File(locations->locationSprite[static_cast<std::size_t>(backgroundID)]));
    }
    // Recorded even when there is no background image to draw on.
    currentBackgroundID = backgroundID;
}

void VLAvatarDressupManager::SetBackground(VLStoryData::Location backgroundEnum) {
    SetBackground(static_cast<std::int32_t>(backgroundEnum));
}

void VLAvatarDressupManager::SetSkinColor(std::int32_t id) { SetSkinColor(id, VLPlayerData::gender()); }

void VLAvatarDressupManager::SetSkinColor(std::int32_t id, Gender gender) {
    // There is no tone list to check against here, so the id is stored as given and no picture is
    // coloured.
    if (gender != Gender::Male && gender != Gender::Female) {
        SkinToneInt = id;
        return;
    }
    const auto& tones = Data().SkinColors(gender);
    if (!Within(id, tones.size())) throw std::out_of_range("no skin tone " + std::to_string(id));
    SkinToneInt = id;
    const std::map<std::string, engine::Color> skin{{AvatarLayers::SkinSlot, tones[static_cast<std::size_t>(id)].SkinColor}};
    if (gender == Gender::Female) {
        if (engine::Image* body = FemaleAvatarImage.Get()) body->SetSlotColors(skin);
        if (engine::Image* hand = FemaleHand.Get()) hand->SetSlotColors(skin);
    } else if (engine::Image* body = MaleAvatarImage.Get()) {
        body->SetSlotColors(skin);
    }
}

void VLAvatarDressupManager::ScaleAvatar() { ScaleAvatar(VLPlayerData::gender()); }

void VLAvatarDressupManager::ScaleAvatar(Gender gender) {
    // Called for its check alone: a gender of neither kind throws here, before a running routine
    // is stopped.
    VLGenderSpecificData::Index(gender);
    // One scaling routine at a time: an earlier one still waiting for its frame could otherwise
    // apply its own gender after this call and swap the bodies back.
    if (scaling_ != 0) StopRoutine(scaling_);
    scaling_ = StartRoutine(ScaleWhenMeasured(gender));
    if (scaling_ == 0) engine::Log::Error("The avatar was not scaled: it is not live to wait for its frame");
}

void VLAvatarDressupManager::ScaleAvatarFunc() { ScaleAvatarFunc(VLPlayerData::gender()); }

void VLAvatarDressupManager::ScaleAvatarFunc(Gender gender) {
    VLGenderSpecificData::Index(gender);
    // Overwrites any earlier measurement, and the stored value is what a later timed scaling
    // reuses.
    height = GetNode().LocalRect().height;
    // With a height of 800 and a multiplier of 0.5 the body scale is 0.925 x 0.5 = 0.4625.
    ApplyScale(gender, ScaleFor(height) * customScaleMultiplier);
}

// Points the copy's references at its own nodes and images, so that dressing or scaling the copy
// does not draw on the original. A new reference field needs a line here too, and so do the slot
// lists, which may already be filled when the avatar is copied.
void VLAvatarDressupManager::OnInstantiated(const engine::CloneMap& map) {
    GenderSpecificData = map.Remap(GenderSpecificData);
    LocationData = map.Remap(LocationData);
    BackgroundImage = map.Remap(BackgroundImage);
    FemaleBaseBodyRectTransform = map.Remap(FemaleBaseBodyRectTransform);
    FemaleAvatarImage = map.Remap(FemaleAvatarImage);
    FemaleHand = map.Remap(FemaleHand);
    MaleBaseBodyRectTransform = map.Remap(MaleBaseBodyRectTransform);
    MaleAvatarImage = map.Remap(MaleAvatarImage);
    for (auto& panel : FemalePanels) panel = map.Remap(panel);
    for (auto& panel : MalePanels) panel = map.Remap(panel);
    for (auto& slot : _femalePanelsInterface) slot = map.Remap(slot);
    for (auto& slot : _malePanelsInterface) slot = map.Remap(slot);
    // A routine of the original does not run on the copy.
    scaling_ = 0;
}

const VLGenderSpecificData& VLAvatarDressupManager::Data() const {
    const VLGenderSpecificData* data = GenderSpecificData.Get();
    if (!data) throw std::logic_error("the avatar has no gender data");
    return *data;
}

// Index 0 is the male body. Index throws for a gender of neither kind, so the other branch is
// reached for the female body alone.
VLAvatarDressupManager::Slots& VLAvatarDressupManager::SlotsOf(Gender gender) {
    return VLGenderSpecificData::Index(gender) == 0 ? _malePanelsInterface : _femalePanelsInterface;
}

const VLAvatarDressupManager::Slots& VLAvatarDressupManager::SlotsOf(Gender gender) const {
    return VLGenderSpecificData::Index(gender) == 0 ? _malePanelsInterface : _femalePanelsInterface;
}

// The catalogue lookup and the background come first because both can throw: a bad gender or
// missing locations then leave the slots untouched. The slot list is rebuilt on each call, so a
// changed panel is picked up by the next reset.
void VLAvatarDressupManager::Blank(Gender gender, bool playersForm, bool forget) {
    const VLWardrobeData& catalogue = Data().Wardrobe(gender);
    SetBackground(BlankBackground);
    const Panels& panels = VLGenderSpecificData::Index(gender) == 0 ? MalePanels : FemalePanels;
    Slots& slots = SlotsOf(gender);
    slots.clear();
    for (const auto& panel : panels) {
        const engine::Node* node = panel.Get();
        // An empty panel still adds an empty entry, which keeps positions in the list equal to
        // ImageType values. Skipping it would shift every later slot by one kind.
        slots.emplace_back(node ? node->GetComponent<IDressupImage>() : nullptr);
    }
    for (const auto& slot : slots) {
        if (IDressupImage* image = slot.Get()) {
            // Done before the starter items go on, so after a forgetting reset a slot can remember
            // its starter item but nothing older.
            if (forget) image->ForgetLastActive();
            image->DisableImage();
        }
    }
    // Flags of tops that are no longer shown would let a tie stay on over nothing.
    layering = {};
    const AvatarSlots bySlot(slots);
    // Marks the whole starter set as bought, including items that are not worn; the loop below
    // dresses just the worn ones.
    for (const StarterOutfit::Item& starter : StarterOutfit::Of(gender)) {
        if (playersForm) catalogue.PurchaseWithID(starter.id);
    }
    for (const StarterOutfit::Item& starter : StarterOutfit::Of(gender)) {
        if (!starter.worn) continue;
        IDressupImage* slot = bySlot[starter.type];
        if (!slot) throw std::logic_error("the avatar has no slot for its starter item " + std::to_string(starter.id));
        // Goes straight to the slot, past Wear, so no rule runs and no event is sent. All slots
        // were hidden above, so a toggling slot puts the item on instead of taking it off.
        slot->SetImage(catalogue.Item(starter.id));
    }
}

bool VLAvatarDressupManager::Wear(Gender gender, const WardrobeItem& item, bool announce) {
    const AvatarSlots slots(SlotsOf(gender));
    IDressupImage* slot = slots[item.Type];
    if (!slot) return false;
    // False means a toggling slot took the item off. The rules need this result, since they run
    // after removal as well as after wearing.
    const bool shown = slot->SetImage(item);
    if (gender == Gender::Female) {
        DressupSlotRules::Female(slots, item, shown);
    } else {
        DressupSlotRules::Male(slots, layering, item, shown);
    }
    // Sent after the rules have run, so a listener that reads the outfit sees its final state.
    // Taking an item off is announced too.
    if (announce) {
        const EVENTS event = DressupSlotRules::EventOf(gender, item.Type);
        EventManager* bus = EventManager::Instance();
        if (event != EVENTS::NONE && bus) bus->TriggerEvent(event);
    }
    return true;
}

void VLAvatarDressupManager::Redraw(Gender gender, bool playersForm, const std::vector<std::int32_t>& itemIDs,
                                    std::int32_t backgroundID, std::int32_t skinColor) {
    // Fetched first because it throws for a gender of neither kind, before the reset changes the
    // avatar.
    const VLWardrobeData& catalogue = Data().Wardrobe(gender);
    std::vector<std::string> skipped;
    // A reused avatar must not bring back an earlier picture's clothes.
    Blank(gender, playersForm, true);
    if (LocationData && Within(backgroundID, LocationData->locationSprite.size())) {
        SetBackground(backgroundID);
    } else {
        // Blank has already drawn the blank background, so a bad id just needs noting.
        skipped.push_back("background " + std::to_string(backgroundID) + " shown blank");
    }
    // List order matters, as the rules run after each id and can change what earlier ids put on.
    // An id listed twice reaches its slot twice, so a toggling slot shows it and then takes it
    // off.
    for (const std::int32_t id : itemIDs) {
        if (id == -1) continue;
        // Tested first because Item throws for an unknown id, which would leave the picture half
        // drawn.
        if (!catalogue.Contains(id)) {
            skipped.push_back("item " + std::to_string(id) + " is not in the catalogue");
            continue;
        }
        const WardrobeItem& item = catalogue.Item(id);
        const bool handbag = item.Type == Type::HandBag1 || item.Type == Type::HandBag2;
        // Noted but still worn: the handbag slot makes the same size test and hides its back and
        // front layers.
        if (handbag && item.AdditionaSprites.size() < 2) {
            skipped.push_back("handbag " + std::to_string(id) + " lacks its layers and is drawn plain");
        }
        if (!Wear(gender, item, playersForm)) {
            skipped.push_back("item " + std::to_string(id) + " is of a kind this avatar has no slot for");
        }
    }
    // SetSkinColor would throw for such a tone, so 0 takes its place. The gender must have at
    // least one tone, or 0 throws as well.
    if (!Within(skinColor, Data().SkinColors(gender).size())) {
        skipped.push_back("skin tone " + std::to_string(skinColor) + " shown as 0");
        skinColor = 0;
    }
    SetSkinColor(skinColor, gender);
    if (!skipped.empty()) engine::Log::Error("Drew a dress-up picture around faults in its data: " + Joined(skipped));
}

void VLAvatarDressupManager::ApplyScale(Gender gender, float bodyScale) {
    scale = bodyScale;
    const bool female = gender == Gender::Female;
    engine::Node* shown = (female ? FemaleBaseBodyRectTransform : MaleBaseBodyRectTransform).Get();
    engine::Node* hidden = (female ? MaleBaseBodyRectTransform : FemaleBaseBodyRectTransform).Get();
    if (shown) {
        // The body's frame takes the scaled size rather than a node scale: pictures are rasterised at their
        // rect's own size, so a small post picture then costs small textures, not full-size ones scaled down.
        shown->Rect().sizeDelta = {AvatarLayers::BodySize.x * bodyScale, AvatarLayers::BodySize.y * bodyScale};
        shown->SetActive(true);
    }
    if (hidden) hidden->SetActive(false);
}

// Waits until the frame has a height, then scales without customScaleMultiplier. A height kept
// from an earlier measurement skips the loop. Otherwise each reading is followed by a frame's
// wait, even the successful one: a reading of 0, then 800, ends the loop one frame after the 800,
// and the scale is 0.925.
engine::Routine VLAvatarDressupManager::ScaleWhenMeasured(Gender gender) {
    co_await engine::EndOfFrame{};
    while (!(height > 0.0f)) {
        height = GetNode().LocalRect().height;
        co_await engine::NextFrame{};
    }
    ApplyScale(gender, ScaleFor(height));
    // Clears the handle so that the next ScaleAvatar does not try to stop a routine that has
    // finished.
    scaling_ = 0;
}

}  // namespace vellora
