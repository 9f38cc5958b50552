#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Animator;
class Node;
}  // namespace engine

namespace vellora {

// Opens and closes a style panel through the named states of the panel's animator. A panel open at start is
// shown fully opaque and closes itself one frame after the scene starts.
class TransitionAnimation : public engine::Component {
public:
    static constexpr const char* StyleExpand = "Expand";
    static constexpr const char* StyleClose = "Close";

    bool isOpenAtStart = false;
    // The panel, with an Animator holding the two states and a CanvasGroup for its fade.
    engine::Ref<engine::Node> stylePanel;
    // The panel and animator played last.
    engine::Ref<engine::Node> lastPanel;
    engine::Ref<engine::Animator> lastAnimator;

    // Shows the panel and plays "Expand".
    void Expand();
    // Plays "Close".
    void Close();

protected:
    void Awake() override;
    void Start() override;
    void OnInstantiated(const engine::CloneMap& map) override;

private:
    void PlayState(const char* state);
    engine::Routine CloseNextFrame();
};

}  // namespace vellora
