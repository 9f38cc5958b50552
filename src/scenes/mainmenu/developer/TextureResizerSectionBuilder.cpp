/*
 * One button drives the whole section: the first press draws the sample pictures into the
 * resizer's list, and every press has the resizer work through that list and then writes the
 * result into the status line.
 */
#include "scenes/mainmenu/developer/TextureResizerSectionBuilder.h"

#include <string>

#include "core/devtools/TextureResizer4.h"
#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/art/SpriteRaster.h"
#include "engine/ui/Text.h"
#include "scenes/mainmenu/developer/DeveloperRows.h"

namespace vellora {

namespace {

// Pictures of the game at sizes that are no multiples of 4.
constexpr struct {
    const char* sprite;
    // The sizes cover each remainder a division by 4 can leave: 101 leaves 1, 66 and 150 leave 2,
    // 203 leaves 3.
    int width;
    int height;
} Pictures[] = {
    {"IconSettings", 101, 101},
    {"IconBug", 66, 66},
    {"EmptyFeedPicture", 203, 150},
};

}  // namespace

void TextureResizerSectionBuilder::Build(engine::Node& section, engine::Node&) {
    auto& resizer = section.AddComponent<TextureResizer4>();
    engine::Text& status = DeveloperRows::Status(section, "Status", "Sizes made multiples of 4, saved in SavedImaged");
    DeveloperRows::Action(section, "ResizeButton", "Resize the pictures",
                          engine::Guard(resizer, [&resizer, &status] {
                              // Drawn when asked for, not each time the menu is built.
                              if (resizer.Textures.empty()) {
                                  // Runs while the resizer's list is empty, so later presses pass
                                  // on the list already there instead of adding the pictures
                                  // again.
                                  for (const auto& picture : Pictures) {
                                      resizer.Textures.push_back(engine::SpriteRaster::RasterizePixels(
                                          picture.sprite, picture.width, picture.height));
                                  }
                              }
                              // The count of saved pictures is shown against the list's size, so a
                              // picture that was not saved shows as a difference.
                              const int saved = resizer.ReSizeTexture();
                              status.SetText("Saved " + std::to_string(saved) + " of " +
                                             std::to_string(resizer.Textures.size()) + " pictures in SavedImaged");
                          }));
}

}  // namespace vellora
