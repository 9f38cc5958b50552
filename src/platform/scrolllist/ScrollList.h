#pragma once
#include <functional>
#include <map>
#include <vector>

#include "engine/Event.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/ScrollRect.h"
#include "platform/scrolllist/PullToRefresh.h"
#include "platform/scrolllist/ScrollListShape.h"

namespace platform {

// A recycling list (or grid) of items over a scroll rect: the list's own node is the viewport, dragged and
// turned by the wheel; only the rows of items in view, and one line beyond each edge, exist as bound row nodes.
// The owner keeps the items' data and tells the list how many there are; the list copies the row template for
// a row when none is spare (onRowCreated, once per row node, to find the row's components) and hands a row an
// item whenever it comes into view or its item changed (onBindRow), so a row is bound many times over and
// keeps its components from one item to the next. A bound row is named "Item<i>" after its item; spare rows are
// inactive. Layout follows the shape; the viewport is the list's rect, so without a window (headless) what is
// visible follows from that rect and the scroll offset alone.
class ScrollList : public engine::ScrollRect {
public:
    using RowCreated = std::function<void(engine::Node& row)>;
    using BindRow = std::function<void(engine::Node& row, int index)>;

    // Makes `node` a list of copies of `rowTemplate` (an inactive node kept elsewhere, often under `node`): a
    // see-through graphic that catches drags (unless the node has a graphic), a mask, the content node "Content"
    // and the list component. Throws std::invalid_argument for no columns, no row height or negative spacing.
    static ScrollList& Add(engine::Node& node, engine::Node& rowTemplate, ScrollListShape shape);

    RowCreated onRowCreated;
    BindRow onBindRow;
    // Raised every frame after the list has brought its rows in line with the scroll position (a prefetch).
    engine::Event<> onUpdated;

    PullToRefresh& Pull() { return pull_; }
    const ScrollListShape& Shape() const { return shape_; }

    // --- items
    int Count() const { return count_; }
    // `count` more items at the end.
    void Append(int count);
    // `count` more items at the start: the items already there move down by as many. With `holdEndEdge` the
    // content's bottom edge stays where it was in the viewport (the rows in view stay in view), else its top does.
    void InsertAtStart(int count, bool holdEndEdge = false);
    // No items: every row goes back to the spares.
    void Clear();

    // --- view
    // The item index of the last row that shows any part in the viewport; -1 when none does.
    int LastVisibleIndex() const;
    bool IsVisible(int index) const;
    // How far the content is scrolled down from its top, in canvas units.
    float ScrollOffset() const;
    // Scrolls to `offset`, kept within the content (0: its top).
    void SetScrollOffset(float offset);
    // The bound row of item `index`; nullptr when the item has no row now.
    engine::Node* RowOf(int index) const;

    void OnPointerDown(engine::Vector2 position) override;
    void OnDrag(engine::Vector2 position) override;

protected:
    void Update() override;
    void OnDisable() override;
    void OnInstantiated(const engine::CloneMap& map) override;

private:
    // Lines of items and their pitch (a line's height and the spacing below it).
    int Lines() const;
    float Pitch() const;
    // The content's height for the items.
    float Extent() const;
    float ViewHeight() const;
    // The lines that show any part in the viewport: first and one past the last (empty when none).
    std::pair<int, int> VisibleLines() const;
    // Sizes the content to its lines and brings the bound rows in line with the view.
    void Relayout();
    // Moves the content to `offset` kept within it, without touching the rows.
    void MoveContentTo(float offset);
    void Place(engine::Node& row, int index) const;
    engine::Node& TakeRow();
    void Unbind(int index);
    void UnbindAll();

    engine::Ref<engine::Node> template_;
    ScrollListShape shape_;
    PullToRefresh pull_;
    int count_ = 0;
    std::map<int, engine::Ref<engine::Node>> bound_;
    std::vector<engine::Ref<engine::Node>> spare_;
    engine::Vector2 pressPointer_{};
    float pressOffset_ = 0.0f;
    bool pressed_ = false;
    bool relayingOut_ = false;
    bool again_ = false;
};

}  // namespace platform
