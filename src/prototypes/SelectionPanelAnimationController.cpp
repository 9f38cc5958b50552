/*
 * Shows which card of a panel is chosen, through animator states and canvas sorting orders.
 * PanelSelected looks the panel up in three separate maps: without picture animators it does
 * nothing, missing indicators only bring a warning, and missing canvases leave the drawing order
 * alone. Play picks the map by animator type and ignores a card its list does not hold.
 */
#include "prototypes/SelectionPanelAnimationController.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/Log.h"

namespace vellora {

void SelectionPanelAnimationController::PanelSelected(PanelType panel, int id) {
    const auto pictures = imagePanelAnimatorsForDifferentPanels.find(panel);
    if (pictures == imagePanelAnimatorsForDifferentPanels.end()) return;
    const auto indicators = imageIndicatorAnimatorsForDifferentPanels.find(panel);
    if (indicators == imageIndicatorAnimatorsForDifferentPanels.end() || indicators->second.empty()) {
        const auto& names = VLNavigationSystem::DefaultPanelNames();
        const auto number = static_cast<std::size_t>(panel);
        engine::Log::Warning("No Image Indicator Animators exist for " +
                             (number < names.size() ? names[number] : std::to_string(number)) + " panel.");
    }
    const auto orders = imagePanelOrderForDifferentPanels.find(panel);
    const std::size_t cards = std::min<std::size_t>(pictures->second.size(), 3);
    for (std::size_t k = 0; k < cards; ++k) {
        const int card = static_cast<int>(k);
        // An id that matches no card sends all of them back.
        const bool chosen = card == id;
        Play(panel, AnimatorType::SelectionImagePanel, k, chosen ? PictureIn : PictureOut);
        Play(panel, AnimatorType::IndicatorPanel, k, chosen ? IndicatorOut : IndicatorIn);
        // Behind the chosen card: after card 1 chosen, the first of the others before the second; otherwise
        // card 1 before the remaining one.
        const std::size_t rank = chosen ? 0 : id == 1 ? (card == 0 ? 1 : 2) : (card == 1 ? 1 : 2);
        if (orders == imagePanelOrderForDifferentPanels.end() || k >= orders->second.size()) continue;
        // With the default SortOrder, cards 0, 1 and 2 get 600, 550, 500 when card 0 is chosen,
        // 550, 600, 500 for card 1, and 500, 550, 600 for card 2.
        if (auto* canvas = orders->second[k].Get(); canvas && rank < SortOrder.size()) {
            canvas->SetSortingOrder(SortOrder[rank]);
        }
    }
}

void SelectionPanelAnimationController::Play(PanelType panel, AnimatorType type, std::size_t card, const char* state) {
    const std::map<PanelType, std::vector<engine::Ref<engine::Animator>>>* animators = nullptr;
    switch (type) {
        case AnimatorType::SelectionImagePanel:
            animators = &imagePanelAnimatorsForDifferentPanels;
            break;
        case AnimatorType::IndicatorPanel:
            animators = &imageIndicatorAnimatorsForDifferentPanels;
            break;
        // Both enum values are handled above, so only some other number cast to AnimatorType gets
        // here.
        default:
            throw std::out_of_range("animatorType");
    }
    const auto found = animators->find(panel);
    if (found == animators->end() || card >= found->second.size()) return;
    if (auto* animator = found->second[card].Get()) animator->Play(state);
}

}  // namespace vellora
