/*
 * Shows a long run of items with few row nodes by binding rows to the lines near the view and
 * recycling the rest. Changes to the items or the offset lead to Relayout, which sizes the
 * content, clamps the offset, unbinds rows that left the range and binds those that entered it.
 * Update repeats this each frame, after passing a finished press to the pull-to-refresh. Item
 * indices key the bound rows, so inserting at the start has to unbind them all first.
 */
#include "platform/scrolllist/ScrollList.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"

namespace platform {

ScrollList& ScrollList::Add(engine::Node& node, engine::Node& rowTemplate, ScrollListShape shape) {
    // These checks keep the later divisions sound: the column count divides in Lines and Place,
    // and the pitch, height plus spacing, divides in VisibleLines. The negated comparison also
    // rejects a NaN height.
    if (shape.columns < 1 || !(shape.itemHeight > 0.0f) || shape.spacing.y < 0.0f) {
        throw std::invalid_argument(
            "a scroll list needs a column or more, rows of some height and no negative spacing");
    }
    // Drags that start between rows, or on a row with no control, reach the list through its own graphic (a
    // background the node has already does as well).
    if (!node.GetComponent<engine::Graphic>()) node.AddComponent<engine::Image>().SetColor({0, 0, 0, 0});
    if (!node.GetComponent<engine::RectMask>()) node.AddComponent<engine::RectMask>();
    engine::Node& content = node.AddChild("Content");
    auto& rect = content.Rect();
    // Anchored to the viewport's top edge with its pivot at its own top, the content has its
    // scroll offset directly in anchoredPosition.y and its height in sizeDelta.y.
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 1};
    rect.anchoredPosition = {};
    rect.sizeDelta = {0, 0};
    auto& list = node.AddComponent<ScrollList>();
    list.template_ = &rowTemplate;
    list.shape_ = shape;
    list.SetHorizontal(false);
    list.SetContent(&content);
    list.Relayout();
    return list;
}

// --- items

void ScrollList::Append(int count) {
    if (count <= 0) return;
    count_ += count;
    Relayout();
}

void ScrollList::InsertAtStart(int count, bool holdEndEdge) {
    if (count <= 0) return;
    const float before = Extent();
    // Every item moved: each row in view shows another one now.
    UnbindAll();
    count_ += count;
    // The count must be raised first, because the move clamps against the new extent. With rows of
    // 100 and spacing 10, two items added to a one-column list that has items grow it by 220, so
    // offset 50 becomes 270.
    if (holdEndEdge) MoveContentTo(ScrollOffset() + (Extent() - before));
    Relayout();
}

void ScrollList::Clear() {
    UnbindAll();
    count_ = 0;
    Relayout();
}

// --- view

int ScrollList::Lines() const { return (count_ + shape_.columns - 1) / shape_.columns; }

float ScrollList::Pitch() const { return shape_.itemHeight + shape_.spacing.y; }

// Lines have one gap fewer than their number: 3 lines of 100 with spacing 10 and padding 5 at both
// ends make 330. An empty list has no height, not even its padding.
float ScrollList::Extent() const {
    const int lines = Lines();
    if (lines == 0) return 0.0f;
    return shape_.padding.top + shape_.padding.bottom + static_cast<float>(lines) * shape_.itemHeight +
           static_cast<float>(lines - 1) * shape_.spacing.y;
}

float ScrollList::ViewHeight() const { return GetNode().LocalRect().height; }

float ScrollList::ScrollOffset() const {
    const engine::Node* content = Content();  // read through const: a read is no change to draw
    return content ? content->Rect().anchoredPosition.y : 0.0f;
}

std::pair<int, int> ScrollList::VisibleLines() const {
    const float top = ScrollOffset(), bottom = top + ViewHeight();
    const int lines = Lines();
    if (lines == 0 || !(bottom > top)) return {0, 0};
    auto lineTop = [&](int line) { return shape_.padding.top + static_cast<float>(line) * Pitch(); };
    // A line shows when any part of it lies strictly inside the view.
    int first = std::max(0, static_cast<int>(std::floor((top - shape_.padding.top) / Pitch())));
    while (first < lines && lineTop(first) + shape_.itemHeight <= top) ++first;
    int last = std::min(lines - 1, static_cast<int>(std::floor((bottom - shape_.padding.top) / Pitch())));
    while (last >= first && lineTop(last) >= bottom) --last;
    if (first > last) return {0, 0};
    return {first, last + 1};
}

int ScrollList::LastVisibleIndex() const {
    auto [first, end] = VisibleLines();
    if (first == end) return -1;
    // The last line may be partly filled: 7 items in 3 columns with `end` 3 give min(7, 9) - 1 =
    // 6.
    return std::min(count_, end * shape_.columns) - 1;
}

bool ScrollList::IsVisible(int index) const {
    if (index < 0 || index >= count_) return false;
    auto [first, end] = VisibleLines();
    const int line = index / shape_.columns;
    return line >= first && line < end;
}

void ScrollList::SetScrollOffset(float offset) {
    MoveContentTo(offset);
    Relayout();
}

void ScrollList::MoveContentTo(float offset) {
    engine::Node* content = Content();
    if (!content) return;
    // Content shorter than the view gets an upper limit of 0 and so stays at its top.
    const float wanted = std::clamp(offset, 0.0f, std::max(0.0f, Extent() - ViewHeight()));
    if (ScrollOffset() == wanted) return;
    content->Rect().anchoredPosition.y = wanted;
    onValueChanged.Invoke(NormalizedPosition());
}

engine::Node* ScrollList::RowOf(int index) const {
    auto found = bound_.find(index);
    return found == bound_.end() ? nullptr : found->second.Get();
}

// --- rows

void ScrollList::Relayout() {
    engine::Node* content = Content();
    if (!content) return;
    if (relayingOut_) {
        // A binding changed the items: lay out again once it returns.
        again_ = true;
        return;
    }
    relayingOut_ = true;
    do {
        again_ = false;
        if (std::as_const(*content).Rect().sizeDelta.y != Extent()) content->Rect().sizeDelta.y = Extent();
        // Clamps the present offset again, as the content may have shrunk or the view grown since
        // it was set.
        MoveContentTo(ScrollOffset());
        // Bound: the lines in view and one beyond each edge.
        auto [first, end] = VisibleLines();
        // One line is added on each side: visible lines {1, 4} in one column give the items from 0
        // up to but not including 5, cut to the count.
        const int from = first == end ? 0 : std::max(0, first - 1) * shape_.columns;
        const int to = first == end ? 0 : std::min(count_, (end + 1) * shape_.columns);
        for (auto it = bound_.begin(); it != bound_.end();) {
            const int index = it->first;
            // Advanced before Unbind erases the entry, which would invalidate an iterator still on
            // it. A row whose node is gone is unbound too, so the loop below gives its item a new
            // one.
            ++it;
            if (index < from || index >= to || !RowOf(index)) Unbind(index);
        }
        // Stops as soon as a callback asks for another pass, since the range computed above may no
        // longer match the items.
        for (int index = from; index < to && !again_; ++index) {
            if (engine::Node* row = RowOf(index)) {
                Place(*row, index);
                continue;
            }
            engine::Node& row = TakeRow();
            Place(row, index);
            row.SetName("Item" + std::to_string(index));
            row.SetActive(true);
            // Entered before the callback, so RowOf already finds the row inside it, and a
            // repeated pass does not bind the same item twice.
            bound_[index] = &row;
            if (onBindRow) onBindRow(row, index);
        }
    } while (again_);
    relayingOut_ = false;
}

void ScrollList::Place(engine::Node& row, int index) const {
    const int columns = shape_.columns;
    const float inner = GetNode().LocalRect().width - shape_.padding.left - shape_.padding.right;
    const float width = std::max(0.0f, (inner - shape_.spacing.x * static_cast<float>(columns - 1)) / columns);
    engine::RectTransform wanted = std::as_const(row).Rect();
    wanted.anchorMin = wanted.anchorMax = {0, 1};
    wanted.pivot = {0, 1};
    wanted.anchoredPosition = {shape_.padding.left + static_cast<float>(index % columns) * (width + shape_.spacing.x),
                               -(shape_.padding.top + static_cast<float>(index / columns) * Pitch())};
    wanted.sizeDelta = {width, shape_.itemHeight};
    if (!(wanted == std::as_const(row).Rect())) row.Rect() = wanted;
}

// Spare rows whose node is gone are dropped on the way. Only a fresh copy goes through
// onRowCreated; a reused row keeps what was set up then.
engine::Node& ScrollList::TakeRow() {
    while (!spare_.empty()) {
        engine::Ref<engine::Node> row = spare_.back();
        spare_.pop_back();
        if (row) return *row;
    }
    if (!template_) throw std::logic_error("the scroll list's row template is gone");
    engine::Node& row = engine::Engine::Current().Instantiate(*template_, *Content());
    if (onRowCreated) onRowCreated(row);
    return row;
}

void ScrollList::Unbind(int index) {
    auto found = bound_.find(index);
    if (found == bound_.end()) return;
    if (engine::Node* row = found->second.Get()) {
        row->SetActive(false);
        row->SetName("Spare");
        spare_.push_back(row);
    }
    bound_.erase(found);
}

// Ends because Unbind erases the entry even when its node is gone.
void ScrollList::UnbindAll() {
    while (!bound_.empty()) Unbind(bound_.begin()->first);
}

// --- input and frames

void ScrollList::OnPointerDown(engine::Vector2 position) {
    engine::ScrollRect::OnPointerDown(position);
    pressed_ = true;
    pressPointer_ = position;
    // The fixed start for OnDrag, which measures from the press and not from the clamped offset of
    // the moment.
    pressOffset_ = ScrollOffset();
    pull_.Track(0.0f, 0.0f);
}

void ScrollList::OnDrag(engine::Vector2 position) {
    engine::ScrollRect::OnDrag(position);
    const float scale = Viewport().WorldScale().y;
    if (!(scale > 0.0f)) return;
    // Where the content would be without its edges: past the top above 0, past the bottom below the end.
    const float wanted = pressOffset_ + (position.y - pressPointer_.y) / scale;
    const float end = std::max(0.0f, Extent() - ViewHeight());
    // With the press at offset 0 and a scale of 2, a pointer move of -160 gives -80, which is 80
    // past the top and reaches the default threshold.
    pull_.Track(std::max(0.0f, -wanted), std::max(0.0f, wanted - end));
}

void ScrollList::Update() {
    // The end of a press is found by polling the pointer, once for each press, as the flag is
    // cleared before the release is passed on.
    if (pressed_ && !engine::Input::PointerHeld()) {
        pressed_ = false;
        pull_.Release();
    }
    Relayout();
    onUpdated.Invoke();
}

void ScrollList::OnDisable() {
    // A press that the list stopped hearing is no pull.
    pressed_ = false;
    // Clears only the live distances; a pull already released goes on waiting for its data.
    pull_.Track(0.0f, 0.0f);
    engine::ScrollRect::OnDisable();
}

// Points the copy's references at its own nodes; otherwise it would move and recycle the rows of
// the list it was copied from.
void ScrollList::OnInstantiated(const engine::CloneMap& map) {
    engine::ScrollRect::OnInstantiated(map);
    template_ = map.Remap(template_);
    pull_.Remap(map);
    for (auto& [index, row] : bound_) row = map.Remap(row);
    for (auto& row : spare_) row = map.Remap(row);
}

}  // namespace platform
