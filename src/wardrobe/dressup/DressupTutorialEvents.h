#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "wardrobe/avatar/VLAvatarDressupManager.h"
#include "wardrobe/catalogue/VLGenderSpecificData.h"

namespace vellora {

// Tells the event bus what the dress-up game's avatar wears each time the outfit changes while the game shows:
// ON_TOP_SELECTED, ON_BOTTOM_SELECTED and ON_SHOES_SELECTED for each of those parts it then has, so a tutorial
// step asking for one goes on once it is worn, whichever drawer tab it came from (and, when it was put on
// earlier, at the next change). A full dress is top and bottom; a male inner shirt is a top.
//
// A tile to buy reports its pick at once, within the tap, so that tap also takes the tutorial on; any other
// change is seen in the frame's update.
class DressupTutorialEvents : public engine::Component {
public:
    engine::Ref<VLAvatarDressupManager> avatar;
    engine::Ref<const VLGenderSpecificData> GenderSpecificData;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnInstantiated(const engine::CloneMap& map) override;

private:
    void Refresh();
    void Announce() const;

    std::vector<std::int32_t> worn_;
    engine::Subscription itemSelected_;
    engine::Subscription itemDeselected_;
};

}  // namespace vellora
