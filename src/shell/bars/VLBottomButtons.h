#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace platform {
class Popup;
}

namespace vellora {

class StackableItemsData;
class VLStoryManager;

// The bottom bar's dress-up start: the first time it asks whether followers may comment with sarcasm; while
// the dress-up board has no empty slot it says so; otherwise it shows the current story, whose start button
// announces OnStoryButtonPressed (the dress-up game listens).
class VLBottomButtons : public engine::Component {
public:
    static constexpr const char* SarcasmTemplate = "SarcasmModePopUp";
    static constexpr const char* StoryTemplate = "StoryPopUp";
    static constexpr const char* GalleryFullTemplate = "InfoPopUp";
    static constexpr const char* GalleryFullText =
        "<b>Selfies Currently Uploading</b>\n\nLet your current selfies get uploaded\nbefore you upload any more photos";

    engine::Ref<VLStoryManager> StoryManager;
    // The dress-up board's ring of timed slots.
    std::shared_ptr<StackableItemsData> gameRewardData;
    static inline engine::Event<> OnStoryButtonPressed;
    // The popup shown last (null once gone).
    engine::Ref<platform::Popup> m_Popup;

    void StartDressup();
    void SarcasmPopup();
    void StoryPopup();
    void GalleryFullPopup();
    void OnSarcasmOptionSelected();
    void OnStartStory();

private:
    // A fresh popup of `name`, kept as m_Popup; null, logged "Popup not exist!", without the template.
    platform::Popup* Open(const char* name);
};

}  // namespace vellora
