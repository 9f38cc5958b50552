#pragma once
#include "engine/Component.h"
#include "engine/Geometry.h"
#include "engine/Routine.h"

namespace vellora {

// Pops its object in when it first starts: from nothing to its own scale, down to four fifths of it and back.
class AppearAnimation : public engine::Component {
public:
    engine::Vector2 scale;          // the object's own scale
    engine::Vector2 reduced_scale;  // four fifths of it

protected:
    void Start() override;
    // An object hidden mid-way gets its own scale back instead of keeping the size it had reached.
    void OnDisable() override;

private:
    engine::Routine Appear();

    bool appearing_ = false;
};

}  // namespace vellora
