#pragma once
#include <map>
#include <vector>

#include "engine/Component.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
#include "shell/navigation/VLNavigationSystem.h"

namespace vellora {

// The option cards of a choice panel: the chosen card comes forward with its picture in and its shade out,
// the others step back with their pictures out and their shades in, drawn behind it.
class SelectionPanelAnimationController : public engine::Component {
public:
    using PanelType = VLNavigationSystem::PanelType;
    enum class AnimatorType { SelectionImagePanel = 0, IndicatorPanel = 1 };

    static constexpr const char* PictureIn = "ChoicePanelInAnim";
    static constexpr const char* PictureOut = "ChoicePanelOutAnim";
    static constexpr const char* IndicatorIn = "IndicatorInAnim";
    static constexpr const char* IndicatorOut = "IndicatorOutAnim";

    std::map<PanelType, std::vector<engine::Ref<engine::Animator>>> imagePanelAnimatorsForDifferentPanels;
    std::map<PanelType, std::vector<engine::Ref<engine::Canvas>>> imagePanelOrderForDifferentPanels;
    std::map<PanelType, std::vector<engine::Ref<engine::Animator>>> imageIndicatorAnimatorsForDifferentPanels;
    std::vector<int> SortOrder{600, 550, 500};

    // Brings card `id` of `panel` forward (at most the first three cards take part).
    void PanelSelected(PanelType panel, int id);

private:
    void Play(PanelType panel, AnimatorType type, std::size_t card, const char* state);
};

}  // namespace vellora
