#pragma once
#include <functional>

namespace vellora {

// A button of a single-choice group (SingleButtonSelector).
class ISelectable {
public:
    virtual ~ISelectable() = default;

    // Takes the button's number in the group and what to run with that number when it is pressed. A repeated
    // call replaces the earlier callback: each press is reported once.
    virtual void Initialize(int id, std::function<void(int)> onButtonClick) = 0;
    // The chosen look.
    virtual void OnSelect() = 0;
    // The normal look.
    virtual void OnDeselect() = 0;
};

}  // namespace vellora
