#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "wardrobe/catalogue/WardrobeItem.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace vellora {

// One level card: the level's number and the pictures of the clothing that unlocks at it.
class LevelsDetailCardManager : public engine::Component {
public:
    engine::Ref<engine::Text> levelText;
    std::vector<engine::Ref<engine::Image>> wardrobeImages;

    // Slot i shows item i; slots beyond the items are hidden, so no slot keeps another level's picture.
    void SetCard(const std::vector<WardrobeItem>& items, std::int32_t level);
};

}  // namespace vellora
