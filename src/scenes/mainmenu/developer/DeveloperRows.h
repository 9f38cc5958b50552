#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Button;
class InputField;
class Node;
class Text;
}  // namespace engine

namespace vellora {

// The rows the developer panel's tools are made of.
class DeveloperRows {
public:
    // A row `name` of `section`: `label`, a "Field" for a whole number and a "SetButton" that hands the number
    // typed to `set`. A text that is not a whole number from `least` to `most` is logged and changes nothing.
    static engine::InputField& NumberRow(engine::Node& section, const std::string& name, const std::string& label,
                                         std::int64_t least, std::int64_t most,
                                         std::function<void(std::int64_t)> set);
    // A button `name` across the section.
    static engine::Button& Action(engine::Node& section, const std::string& name, const std::string& label,
                                  std::function<void()> action);
    // A line `name` of text, for what a tool has to say.
    static engine::Text& Status(engine::Node& section, const std::string& name, const std::string& text);
};

}  // namespace vellora
