/*
 * Watches the avatar's item ids and turns a changed outfit into tutorial events. Refresh compares
 * the ids with the last known list and calls Announce only on a difference. It is reached both
 * from the tile events and from each Update, and the shared worn_ list keeps one change from being
 * announced twice.
 */
#include "wardrobe/dressup/DressupTutorialEvents.h"

#include <cstddef>
#include <cstdint>
#include <utility>

#include "core/events/EventManager.h"
#include "core/save/VLPlayerData.h"
#include "engine/Guard.h"
#include "wardrobe/drawer/VLWardrobePanelManager.h"

namespace vellora {

namespace {
using Type = VLWardrobeData::ImageType;
}  // namespace

void DressupTutorialEvents::OnEnable() {
    // The outfit at opening is the baseline, so only a change from it is announced.
    if (avatar) worn_ = avatar->GetItemIDs();
    const auto refresh = engine::Guard(*this, [this] { Refresh(); });
    itemSelected_ = VLWardrobePanelManager::onWardrobeItemSelected.Subscribe(refresh);
    itemDeselected_ = VLWardrobePanelManager::onWardrobeItemDeselected.Subscribe(refresh);
}

void DressupTutorialEvents::OnDisable() {
    itemSelected_ = {};
    itemDeselected_ = {};
}

void DressupTutorialEvents::Update() { Refresh(); }

void DressupTutorialEvents::Refresh() {
    if (!avatar) return;
    std::vector<std::int32_t> worn = avatar->GetItemIDs();
    if (worn == worn_) return;
    // Stored before announcing, because Announce reads worn_ and a listener that leads back to
    // Refresh must find nothing new.
    worn_ = std::move(worn);
    Announce();
}

void DressupTutorialEvents::Announce() const {
    EventManager* bus = EventManager::Instance();
    if (!bus || !GenderSpecificData) return;
    const VLPlayerData::Gender gender = VLPlayerData::gender();
    const VLWardrobeData& catalogue = GenderSpecificData->Wardrobe(gender);
    bool top = false;
    bool bottom = false;
    bool shoes = false;
    for (const std::int32_t id : worn_) {
        // Ids are indices into the catalogue: with 200 items, 0 to 199 count and others are
        // skipped.
        if (id < 0 || static_cast<std::size_t>(id) >= catalogue.WardrobeList.size()) continue;
        const Type type = catalogue.WardrobeList[static_cast<std::size_t>(id)].Type;
        top = top || type == Type::Top || type == Type::FullDress ||
              (type == Type::TopInner && gender == VLPlayerData::Gender::Male);
        bottom = bottom || type == Type::Bottom || type == Type::Leggings || type == Type::FullDress;
        shoes = shoes || type == Type::Shoes;
    }
    // Sent after the loop, so several matching items still give one event per part.
    if (top) bus->TriggerEvent(EVENTS::ON_TOP_SELECTED);
    if (bottom) bus->TriggerEvent(EVENTS::ON_BOTTOM_SELECTED);
    if (shoes) bus->TriggerEvent(EVENTS::ON_SHOES_SELECTED);
}

void DressupTutorialEvents::OnInstantiated(const engine::CloneMap& map) {
    avatar = map.Remap(avatar);
    GenderSpecificData = map.Remap(GenderSpecificData);
}

}  // namespace vellora
