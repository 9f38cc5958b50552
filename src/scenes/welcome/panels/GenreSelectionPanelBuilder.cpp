/*
 * Builds a grid of genre buttons, one for each entry of GenIdNames, with a hint above and a "Go"
 * button below. Each cell holds two full-size faces, one for each state, and a GenreButton that
 * knows its genre id and the page's SelectGenre component. The labels come from the genre names,
 * split into words by InWords, while the unsplit name picks the icon.
 */
#include "scenes/welcome/panels/GenreSelectionPanelBuilder.h"

#include <cctype>
#include <string>
#include <vector>

#include "account/gate/WelcomeViews.h"
#include "account/onboarding/GenId.h"
#include "account/onboardingpanels/GenreButton.h"
#include "account/onboardingpanels/SelectGenre.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "scenes/common/Theme.h"
#include "scenes/common/UiFactory.h"
#include "scenes/welcome/panels/AccountFormKit.h"
#include "scenes/welcome/panels/WelcomeViewPage.h"

namespace vellora {

namespace {

constexpr int PerRow = 2;
// How much of a button's face its picture takes.
constexpr float IconShare = 0.6f;

// "HarryPotterCharacters" reads "Harry Potter Characters", "TVCharacters" "TV Characters".
std::string InWords(const std::string& name) {
    // A space goes before a capital that follows a small letter, or that ends a run of capitals
    // and starts a new word. In "TVCharacters" the V gets none, as C after it is not small, but
    // the C does, with V before it and h after. A run at the end stays whole: "MyTV" gives "My
    // TV".
    std::string words;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // std::isupper and std::islower need a value in the range of unsigned char; a plain char
        // can be negative.
        const auto c = static_cast<unsigned char>(name[i]);
        if (i > 0 && std::isupper(c)) {
            const auto before = static_cast<unsigned char>(name[i - 1]);
            const bool nextLower = i + 1 < name.size() && std::islower(static_cast<unsigned char>(name[i + 1]));
            if (std::islower(before) || (std::isupper(before) && nextLower)) words += ' ';
        }
        words += name[i];
    }
    return words;
}

// A face of a genre button: its art, the genre's picture ("Icon") and its label; it takes no taps, so they
// reach the button.
void Face(engine::Node& cell, const char* name, ButtonKind kind, const std::string& genre) {
    const Theme& look = Theme::Current();
    const Theme::Button& style = look.ButtonStyle(kind);
    engine::Node& face = UiFactory::Fill(cell, name);
    UiFactory::Picture(face, style.sprite);
    engine::Padding inset = engine::Padding::All(look.spacing.small);
    // The button's depth is added to the bottom inset and taken off the height for the icon, so
    // both sit on the face above it. With a height of 100 and a depth of 10 the icon is 90 * 0.6 =
    // 54.
    inset.bottom += style.depth;
    UiFactory::Row(face, look.spacing.small, inset).SetChildAlignment(engine::Alignment::MiddleLeft);
    UiFactory::Icon(face, "Icon", "Genre" + genre, (style.height - style.depth) * IconShare);
    engine::Node& text = face.AddChild("Label");
    UiFactory::Flexible(text, 1.0f, -1.0f);
    UiFactory::Label(text, InWords(genre), TextStyle::Caption, style.text, engine::TextAlignment::MiddleLeft);
}

}  // namespace

engine::Node& GenreSelectionPanelBuilder::Build(engine::Node& views) {
    const Theme& look = Theme::Current();
    UiFactory::PageParts page = WelcomeViewPage::Build(views, WelcomeViews::GenreSelectionPanel, "Pick Your Genres");
    auto& genres = page.node.AddComponent<SelectGenre>();
    AccountFormKit::Text(page.content, "Hint", "Pick three or more.");

    std::vector<std::string> names;
    for (const auto& genre : GenIdNames) names.emplace_back(genre.name);
    // The loop below uses one index for cells, names and GenIdNames, so all three must keep the
    // same order.
    const std::vector<engine::Node*> cells = UiFactory::Grid(page.content, "Genres", names, PerRow);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        engine::Node& cell = *cells[i];
        UiFactory::Sized(cell, -1.0f, look.ButtonStyle(ButtonKind::Secondary).height);
        Face(cell, "Unselected", ButtonKind::Secondary, names[i]);
        Face(cell, "Selected", ButtonKind::Primary, names[i]);
        // Child(1) is the "Selected" face because it is added second; swapping the two Face calls
        // would hide the wrong one.
        cell.Child(1)->SetActive(false);
        UiFactory::HitArea(cell);
        cell.AddComponent<engine::Button>();
        auto& button = cell.AddComponent<GenreButton>();
        button.genreManager = &genres;
        button.genreId = static_cast<int>(GenIdNames[i].value);
    }
    genres.Go = &AccountFormKit::Primary(page.content, "Go", "Go");
    return page.node;
}

}  // namespace vellora
