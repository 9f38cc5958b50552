/*
 * Fills a card's fixed row of picture slots from a list of items; items beyond the last slot are
 * not drawn.
 */
#include "progression/levelcards/LevelsDetailCardManager.h"

#include <string>

#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "wardrobe/stories/WardrobeSpriteNames.h"

namespace vellora {

void LevelsDetailCardManager::SetCard(const std::vector<WardrobeItem>& items, std::int32_t level) {
    if (levelText) levelText->SetText("LEVEL " + std::to_string(level));
    for (std::size_t i = 0; i < wardrobeImages.size(); ++i) {
        engine::Image* image = wardrobeImages[i].Get();
        if (!image) continue;
        const bool used = i < items.size();
        // With two items and three slots, slot 2 is switched off and the loop moves on before
        // items[2], which does not exist, is read.
        image->GetNode().SetActive(used);
        if (!used) continue;
        // The items' pictures are wardrobe art drawn in the items' colours.
        image->SetArtFile(WardrobeSpriteNames::File(items[i].ImageSprite));
        image->SetSlotColors(items[i].Colors);
    }
}

}  // namespace vellora
