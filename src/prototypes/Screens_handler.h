#pragma once
#include "engine/Component.h"
#include "engine/Node.h"
#include "prototypes/Travel_DataFlow.h"

namespace vellora {

// The screens of the earlier travel flow, one after another: the map, the journey, the arrival revealed
// piece by piece, then the photo choice.
class Screens_handler : public engine::Component {
public:
    static constexpr float JourneySeconds = 3.0f;
    static constexpr float RevealSeconds = 0.5f;
    static constexpr int RevealedPieces = 4;

    engine::Ref<Travel_DataFlow> TravelDataFlow;
    engine::Ref<engine::Node> mapview, AnimationPannel, LocationPannel, ImageSelectionpannel;
    int i = 0;  // pieces of the arrival shown so far

    void LoadAnimationPannel();

protected:
    void Start() override;

private:
    engine::Routine Journey();
    void LoadLocationpannel();
    engine::Routine Reveal();
    // Hides the arrival and opens the photo choice, its first three pictures showing the chosen country's
    // flag until the photos come.
    void OpenImagePanel();
};

}  // namespace vellora
