#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "platform/contentpacks/Sprite.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace vellora {

class MemeExcelDataContainer;
class SelectionButtonManager;
class VLNavigationSystem;

// The template panel (view "TemplateSelectionPanel") in its two steps: three templates of the chosen genre,
// then three memes drawn on the chosen template, with a large preview of the option chosen. The meme step
// hands over to the compose panel.
//
// Pictures arrive later from the meme pack; one that arrives for an earlier step is not shown, and the meme
// step's Next waits until its three options are drawn, so the stored meme is always the one seen.
class PhotoSelectionPanelManager : public engine::Component {
public:
    enum class ChoicePanelType { MEME_TEMPLATE_SELECTION = 0, MEME_SELECTION = 1 };

    // The catalogue index an option position offers.
    struct UploadImage {
        int Id = -1;
    };

    static constexpr const char* ViewName = "TemplateSelectionPanel";
    static constexpr const char* TemplateTitle = "Select Template";
    static constexpr const char* MemeTitle = "Select Meme";
    static constexpr int NumberOfChoices = 3;

    // The preview; its child text labels are its text slots, in the order of the options' slots.
    engine::Ref<engine::Image> selectedOptionImage;
    std::array<engine::Ref<SelectionButtonManager>, NumberOfChoices> selectionButtonManagers;
    engine::Ref<MemeExcelDataContainer> memeData;
    engine::Ref<engine::Node> backButton;
    engine::Ref<engine::Text> titleText;
    engine::Ref<VLNavigationSystem> navigation;
    std::array<UploadImage, NumberOfChoices> uploadImages;

    int CurrentChoiceId() const { return _currentChoiceId; }
    std::optional<ChoicePanelType> CurrentChoiceType() const { return _currentChoiceType; }
    // The meme step's options are drawn (always true at the template step).
    bool OptionsReady() const { return optionsReady_; }

    void SetupChoicePanel(ChoicePanelType type);
    // Next: the template step stores the template and opens the meme step; the meme step stores the meme and
    // opens the compose panel.
    void UploadButtonClicked();
    // Back, from the template step: the topic panel again, with the genres it showed.
    void ClosePhotoSelectionPanel();
    void OnSelectionChange(int position, const std::shared_ptr<const platform::Sprite>& sprite);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void DrawTemplateOption(int position, int templateIndex);
    // Draws the three memes on the current template's picture, loading it first when it is not cached.
    void DrawMemeOptions(const std::vector<int>& memes);
    void ShowMemes(const std::vector<int>& memes, const std::shared_ptr<const platform::Sprite>& picture);
    // The preview shows the option chosen, as it is drawn now.
    void RefreshPreview();
    std::vector<engine::Text*> PreviewSlots() const;

    int _currentChoiceId = 0;
    std::optional<ChoicePanelType> _currentChoiceType;
    bool optionsReady_ = false;
    // Counts the set-ups, so that a picture load begun by an earlier one draws nothing.
    int setups_ = 0;
    engine::Subscription selection_;
};

}  // namespace vellora
