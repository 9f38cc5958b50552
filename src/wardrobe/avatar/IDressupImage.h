#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "wardrobe/catalogue/WardrobeItem.h"

namespace vellora {

// One slot of the layered avatar, on the node of one slot type. It shows at most one item and remembers the
// item it last showed, which the slot rules may bring back. A slot that has shown nothing remembers none.
class IDressupImage : public engine::Component {
public:
    // A picture as an image shows it: a sprite of the wardrobe's art with the colours of its palette slots.
    struct Picture {
        std::string sprite;
        std::map<std::string, engine::Color> colors;
    };

    // Wears `item`: true when it is now shown, false when a toggling slot took it off instead.
    virtual bool SetImage(const WardrobeItem& item) = 0;
    // Hides the slot; it then holds no item.
    virtual void DisableImage() = 0;
    // Brings back the item this slot last showed (none when it has shown none).
    virtual void SetLastActive() = 0;
    // The id of the item shown, -1 when none is.
    virtual std::int32_t GetID() const = 0;
    // Forgets what the slot last showed, as a slot that has shown nothing.
    virtual void ForgetLastActive();

protected:
    static constexpr std::int32_t None = -1;

    // Puts `picture` on `image`, leaving it shown or hidden; Show also shows it. A missing image is skipped.
    static void Paint(const engine::Ref<engine::Image>& image, const Picture& picture);
    static void Show(const engine::Ref<engine::Image>& image, const Picture& picture);
    static void Hide(const engine::Ref<engine::Image>& image);
    static bool Shown(const engine::Ref<engine::Image>& image);
    // `sprite` in the colours of `item`.
    static Picture WornPicture(const WardrobeItem& item, const std::string& sprite);

    std::int32_t _id = None;
    std::int32_t _lastActiveId = None;
    Picture _lastActiveSprite;
};

}  // namespace vellora
