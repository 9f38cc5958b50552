#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/Button.h"

namespace vellora {

// The four choice buttons and the redraw button of the username and bio panels.
class ChoiceButtons {
public:
    static constexpr std::size_t Count = 4;
    using Buttons = std::vector<engine::Ref<engine::Button>>;

    // Button i calls `choose(i)` and `redraw` the redraw button, while `owner` lives. Wires nothing (false)
    // unless `buttons` holds exactly four and the first is set.
    static bool Wire(const Buttons& buttons, const engine::Ref<engine::Button>& redraw, const engine::Object& owner,
                     std::function<void(int)> choose, std::function<void()> redrawAction);

    // The text a button shows (its label below it); empty without one.
    static std::string Label(const engine::Ref<engine::Button>& button);
    static void SetLabel(const engine::Ref<engine::Button>& button, const std::string& text);
};

}  // namespace vellora
