/*
 * Loads the theme first, in the initialiser list, because the sprite table's colours are resolved
 * with the palette of the current theme.
 */
#include "scenes/common/Look.h"

#include <memory>

#include "engine/art/SpriteTable.h"

namespace vellora {

Look::Look(const std::filesystem::path& dataFolder)
    : theme_(std::make_shared<Theme>(Theme::Load(dataFolder / ThemeFile))) {
    engine::SpriteTable::SetCurrent(engine::SpriteTable::Load(dataFolder / SpriteTableFile, Theme::Current().palette));
}

// Runs before `theme_` is destroyed, so the table goes before its theme.
Look::~Look() { engine::SpriteTable::SetCurrent({}); }

}  // namespace vellora
