#pragma once
#include "engine/Component.h"
#include "engine/Geometry.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Node;
}

namespace vellora {

// Slides a panel aside by a share of its width (Shrink) and back to where it first was (Expand). Each slide
// starts from wherever the panel is and replaces a slide under way.
class TransformShrink : public engine::Component {
public:
    engine::Ref<engine::Node> TransformObject;  // the rectangle moved
    float MovePercentage = 30.0f;               // of the rectangle's width
    float time = 1.0f;                          // seconds per slide
    engine::Vector2 OriginalLocation;
    engine::Vector2 MovedLocation;
    engine::Vector2 CurrentLocation;
    bool firstTime = true;

    // The first call fixes both ends of the slide.
    void Shrink();
    // Nothing before the first Shrink.
    void Expand();

protected:
    void OnInstantiated(const engine::CloneMap& map) override;

private:
    void SlideTo(engine::Vector2 target);
    engine::Routine Slide(engine::Vector2 from, engine::Vector2 to);

    engine::RoutineHandle slide_ = 0;
};

}  // namespace vellora
