#pragma once
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace vellora {

// Every popup template the game fills: a rounded card over a shaded screen with the template's own picture,
// title and text, then its label slots (in a box that grows with them up to a height, then scrolls), its
// picture slots and its buttons, each in slot order. A "Close" beside other buttons is the round close button
// in the card's corner.
class PopupTemplatesBuilder {
public:
    // The templates the navigation names for the upload boards, in the order of its popUpName: the wait popup,
    // the reward popup without money and the reward popup with money.
    static const std::vector<std::string>& UploadPopupNames();
    // What the coming-soon popup says, and the pages not built yet with it.
    static constexpr const char* ComingSoonText = "This part of Vellora is on its way. Check back soon!";

    // Builds and registers every template under `layer`; instances are made beside them.
    static void Build(engine::Node& layer);

private:
    struct Layout {
        std::string name;
        std::string art;      // the template's own picture above its title; empty for none
        std::string title;    // the template's own heading; empty for none
        std::string message;  // the template's own text; empty for none
        int labels = 0;
        // The picture slots, each with the sprite it shows until the game gives it another.
        std::vector<std::string> pictures;
        std::vector<std::string> buttons;  // their designed labels, in slot order
        // One more label slot after the others: the first button's label (its text comes with the popup).
        bool buttonTextSlot = false;
        // More picture slots, after those: one over each of the first pictures, switched off, that dims it
        // when switched on.
        std::vector<std::string> dims = {};
        // A countdown line under the pictures: the time left on what the popup offers to finish, which it hands
        // to whoever shows it (UploadInProgressPopUpManager).
        bool countdown = false;
    };

    static std::vector<Layout> Layouts();
    static void BuildTemplate(engine::Node& layer, const Layout& layout);
};

}  // namespace vellora
