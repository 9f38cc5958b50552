#pragma once
#include "engine/Geometry.h"
#include "engine/layout/LayoutController.h"

namespace engine {

// Places its node's active children on an ellipse around the node's centre: child i at the angle
// offset + start angle + i × step (degrees, counter-clockwise from the right), keeping their own sizes. The point at the
// bottom of the ellipse is the front: a child's scale goes from `backScale` at the top to 1 there, so a ring
// seen from above turns when the start angle moves.
class RadialLayout : public LayoutController {
public:
    float StartAngle() const { return startAngle_; }
    void SetStartAngle(float degrees);
    float AngleStep() const { return angleStep_; }
    void SetAngleStep(float degrees);
    // The arc, in degrees, that an owner spreading a fixed set of children evenly lays them over (the first
    // child at the start, the last at the far end); the layout itself places them by the step.
    float MinAngle() const { return minAngle_; }
    void SetMinAngle(float degrees) { minAngle_ = degrees; }
    // Turns the whole ring, so that a start angle of the caller's choosing puts a child in front.
    void SetOffset(float degrees);
    Vector2 Radius() const { return radius_; }
    void SetRadius(Vector2 radius);
    void SetBackScale(float scale);

    void SetLayout(Axis axis) override;

protected:
    void OnChildrenChanged() override { SetDirty(); }

private:
    float startAngle_ = 0.0f;
    float angleStep_ = 72.0f;
    float offset_ = 0.0f;
    float minAngle_ = 180.0f;
    Vector2 radius_{100.0f, 100.0f};
    float backScale_ = 1.0f;
};

}  // namespace engine
