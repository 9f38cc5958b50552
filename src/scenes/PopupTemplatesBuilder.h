#pragma once
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace vellora {

// Every popup template the game fills: a card over a shaded screen with the template's own title and text,
// then its label slots, its picture slots and its labelled buttons, each in slot order.
class PopupTemplatesBuilder {
public:
    // The templates the navigation names for the upload boards, in the order of its popUpName: the wait popup,
    // the reward popup without money and the reward popup with money.
    static const std::vector<std::string>& UploadPopupNames();

    // Builds and registers every template under `layer`; instances are made beside them.
    static void Build(engine::Node& layer);

private:
    struct Layout {
        std::string name;
        std::string title;    // the template's own heading; empty for none
        std::string message;  // the template's own text; empty for none
        int labels = 0;
        int images = 0;
        std::vector<std::string> buttons;  // their designed labels, in slot order
        // One more label slot after the others: the first button's label (its text comes with the popup).
        bool buttonTextSlot = false;
        // The second half of the pictures lies over the first, switched off, to dim a picture when it is
        // switched on.
        bool dimmingPictures = false;
    };

    static std::vector<Layout> Layouts();
    static void BuildTemplate(engine::Node& layer, const Layout& layout);
};

}  // namespace vellora
