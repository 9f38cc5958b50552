/*
 * Assembles the hidden toast under the given layer: a white box with a picture, a bold header and
 * a body text. The manager component on the toast gets pointers to these three parts, and the node
 * is registered as a view only once they are set.
 */
#include "scenes/ToastViewBuilder.h"

#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "platform/views/Views.h"
#include "scenes/UiFactory.h"
#include "shell/MessagePopupManager.h"

namespace vellora {

void ToastViewBuilder::Build(engine::Node& layer) {
    engine::Node& toast =
        UiFactory::Child(layer, MessagePopupManager::ViewName, UiFactory::Top, {0.0f, -20.0f}, {500.0f, 128.0f});
    // It tells and takes no taps: what lies below stays usable.
    UiFactory::Box(toast, UiFactory::White).SetRaycastTarget(false);
    auto& manager = toast.AddComponent<MessagePopupManager>();
    engine::Node& icon = UiFactory::Child(toast, "Icon", {0.0f, 0.5f}, {20.0f, 0.0f}, {64.0f, 64.0f});
    manager.popupImage = &UiFactory::Box(icon, UiFactory::Picture);
    manager.popupImage->SetRaycastTarget(false);
    // Header and body are pinned to the right edge: on the 500 wide toast they span x 96 to 480,
    // which clears the icon at 20 to 84.
    manager.popupHeader = &UiFactory::Label(UiFactory::Child(toast, "Header", {1.0f, 1.0f}, {-20.0f, -16.0f},
                                                             {384.0f, 36.0f}),
                                            "", 26, UiFactory::Ink, engine::TextAlignment::MiddleLeft);
    manager.popupHeader->SetBold(true);
    manager.popupBody = &UiFactory::Label(UiFactory::Child(toast, "Body", {1.0f, 0.0f}, {-20.0f, 14.0f},
                                                           {384.0f, 60.0f}),
                                          "", 20, UiFactory::Muted, engine::TextAlignment::UpperLeft);
    // Inactive from the start, so the empty texts and the picture box don't show until the toast
    // is activated.
    toast.SetActive(false);
    platform::Views::Current().Register(MessagePopupManager::ViewCategory, MessagePopupManager::ViewName, toast);
}

}  // namespace vellora
