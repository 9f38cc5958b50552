/*
 * Keeps a chosen index into a list of options, mirrors it in a caption and offers the options in a
 * list that opens on a click. Show builds that list as a separate root node in the same scene,
 * with its own canvas, a full-screen button for closing and one button per option. The `list_`
 * handle alone records whether it is open. Because the list is not a child of the dropdown, Hide
 * has to remove it explicitly, also when the dropdown is disabled.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Guard.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

constexpr Color RowColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color ChosenRowColor{0.85f, 0.85f, 0.85f, 1.0f};
constexpr float LabelMargin = 8.0f;
constexpr int DefaultFontSize = 14;

// Places `node` at `rect` in screen units under a root that covers the screen.
void PlaceOnScreen(Node& node, Rect rect) {
    RectTransform& placed = node.Rect();
    // With both anchors and the pivot in the lower left corner, the position and size below are
    // plain screen units.
    placed.anchorMin = placed.anchorMax = placed.pivot = {0.0f, 0.0f};
    placed.anchoredPosition = {rect.x, rect.y};
    placed.sizeDelta = {rect.width, rect.height};
}

}  // namespace

void Dropdown::SetOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    value_ = Clamped(value_);
    ShowValue();
}

void Dropdown::SetValue(int value) {
    value = Clamped(value);
    // Compared after clamping, so asking for an index past the end while the last option is chosen
    // raises nothing.
    if (value == value_) return;
    value_ = value;
    ShowValue();
    onValueChanged.Invoke(value_);
}

void Dropdown::SetCaptionText(Text* caption) {
    caption_ = caption;
    ShowValue();
}

void Dropdown::Show() {
    Scene* scene = GetNode().GetScene();
    if (IsExpanded() || options_.empty() || !IsLive() || !scene) return;
    const Rect at = GetNode().WorldRect();
    const int rows = static_cast<int>(options_.size());
    const float rowHeight = at.height;
    const float height = rowHeight * static_cast<float>(rows);
    // A dropdown at y = 100 and 30 high with four rows would start at -20, so the list moves up to
    // 130, provided 130 + 120 fits the screen height. If neither side has room, it stays below.
    float bottom = at.y - height;
    if (bottom < 0.0f && at.y + at.height + height <= static_cast<float>(Screen::Height())) bottom = at.y + at.height;
    const int fontSize = caption_ ? caption_->FontSize() : DefaultFontSize;

    Node& list = scene->CreateRoot(GetNode().Name() + " List");
    list.Rect().Stretch();
    list.AddComponent<Canvas>().SetSortingOrder(ListSortingOrder);
    list.AddComponent<Image>().SetColor({0.0f, 0.0f, 0.0f, 0.0f});  // catches the taps beside the rows
    // The list is a root of its own, which may outlive this dropdown.
    list.AddComponent<Button>().onClick.AddListener(Guard(*this, [this] { Hide(); }));
    for (int index = 0; index < rows; ++index) {
        Node& row = list.AddChild("Item " + std::to_string(index));
        // y grows upwards, so the first option gets the highest row: with four rows, row 0 sits
        // three row heights above the bottom.
        PlaceOnScreen(row, {at.x, bottom + static_cast<float>(rows - 1 - index) * rowHeight, at.width, rowHeight});
        row.AddComponent<Image>().SetColor(index == value_ ? ChosenRowColor : RowColor);
        row.AddComponent<Button>().onClick.AddListener(Guard(*this, [this, index] {
            // Closed first, so listeners of onValueChanged see the dropdown collapsed.
            Hide();
            SetValue(index);
        }));
        Node& label = row.AddChild("Label");
        label.Rect().Stretch();
        // Takes 16 units off the stretched width, one LabelMargin for each side.
        label.Rect().sizeDelta = {-2.0f * LabelMargin, 0.0f};
        auto& text = label.AddComponent<Text>();
        text.SetFontSize(fontSize);
        text.SetAlignment(TextAlignment::MiddleLeft);
        text.SetText(options_[static_cast<std::size_t>(index)]);
    }
    list_ = &list;
}

void Dropdown::Hide() {
    Node* list = list_.Get();
    list_.Reset();
    if (!list) return;
    // DrawList skips inactive nodes, so the list leaves drawing and pointer search at once,
    // whenever the destruction itself takes place.
    list->SetActive(false);
    if (Engine::Exists()) Engine::Current().Destroy(*list);
}

bool Dropdown::TakesPointer() const {
    return interactable_ && IsLive() && CanvasGroup::AllowsInteraction(GetNode());
}

void Dropdown::OnPointerClick(Vector2) { Show(); }

void Dropdown::OnDisable() { Hide(); }

void Dropdown::OnInstantiated(const CloneMap& map) {
    caption_ = map.Remap(caption_);
    list_.Reset();  // the list open on the original is its own
}

int Dropdown::Clamped(int value) const {
    // The inner max keeps the upper bound at 0 for an empty list; std::clamp requires that it not
    // lie below the lower one.
    return std::clamp(value, 0, std::max(0, static_cast<int>(options_.size()) - 1));
}

void Dropdown::ShowValue() {
    Text* caption = caption_.Get();
    if (!caption) return;
    // With no options `value_` is still 0, which would index past the end, so the caption is
    // emptied instead.
    caption->SetText(options_.empty() ? std::string() : options_[static_cast<std::size_t>(value_)]);
}

}  // namespace engine
