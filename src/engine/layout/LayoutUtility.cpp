/*
 * Joins the two ends of layout: merging what a node's sources ask for into one set of sizes, and
 * turning a decided size or position into anchors, size delta and anchored position. Both writers
 * compare against a const view first and take the mutable rect only when something differs.
 */
#include "engine/layout/LayoutUtility.h"

#include <algorithm>
#include <utility>

#include "engine/Node.h"
#include "engine/Screen.h"
#include "engine/layout/LayoutSource.h"

namespace engine {

namespace {

// Merges one value over several sources, in whatever order they come. If a text offers 80 at
// priority 0 and an element 50 at priority 1, 50 wins; at equal priority 80 would.
struct Pick {
    int priority = 0;
    float value = -1.0f;

    void Offer(int sourcePriority, float offered) {
        if (offered < 0.0f) return;
        if (value < 0.0f || sourcePriority > priority) {
            priority = sourcePriority;
            value = offered;
        } else if (sourcePriority == priority) {
            value = std::max(value, offered);
        }
    }
    float Or(float fallback) const { return value < 0.0f ? fallback : value; }
};

template <class Visit>
void ForEachSource(const Node& node, Visit visit) {
    for (auto& component : node.Components()) {
        if (!component->Enabled()) continue;
        if (auto* source = dynamic_cast<const LayoutSource*>(component.get())) visit(*source);
    }
}

}  // namespace

LayoutSizes LayoutUtility::Sizes(const Node& node, Axis axis) {
    Pick min, preferred, flexible, max;
    ForEachSource(node, [&](const LayoutSource& source) {
        const int priority = source.LayoutPriority();
        min.Offer(priority, source.MinSize(axis));
        preferred.Offer(priority, source.PreferredSize(axis));
        flexible.Offer(priority, source.FlexibleSize(axis));
        max.Offer(priority, source.MaxSize(axis));
    });
    LayoutSizes sizes{min.Or(0.0f), preferred.Or(0.0f), flexible.Or(0.0f)};
    // The cap comes before the minimum, so the minimum wins a conflict: preferred 300, max 200 and
    // min 250 give 250.
    if (max.value >= 0.0f) sizes.preferred = std::min(sizes.preferred, max.value);
    sizes.preferred = std::max(sizes.preferred, sizes.min);
    return sizes;
}

bool LayoutUtility::IgnoresLayout(const Node& node) {
    bool ignores = false;
    ForEachSource(node, [&](const LayoutSource& source) { ignores = ignores || source.IgnoresLayout(); });
    return ignores;
}

void LayoutUtility::SetSize(Node& node, Axis axis, float size) {
    const RectTransform& now = std::as_const(node).Rect();
    const float span = Along(now.anchorMax, axis) - Along(now.anchorMin, axis);
    float parentExtent = 0.0f;
    // The parent's extent matters only when the anchors are apart; a node without a parent
    // stretches over the screen.
    if (span != 0.0f) {
        const int screen = axis == Axis::Horizontal ? Screen::Width() : Screen::Height();
        parentExtent = node.Parent() ? Extent(node.Parent()->LocalRect(), axis) : static_cast<float>(screen);
    }
    // The size delta is what is added to the anchored span: to be 300 long while stretched across
    // a parent of 400, a node needs -100.
    const float delta = size - parentExtent * span;
    if (Along(now.sizeDelta, axis) != delta) Along(node.Rect().sizeDelta, axis) = delta;
}

void LayoutUtility::Place(Node& child, Axis axis, float position, std::optional<float> size) {
    const RectTransform& now = std::as_const(child).Rect();
    RectTransform want = now;
    const float corner = axis == Axis::Horizontal ? 0.0f : 1.0f;
    Along(want.anchorMin, axis) = corner;
    Along(want.anchorMax, axis) = corner;
    if (size) Along(want.sizeDelta, axis) = *size;
    const float length = Along(want.sizeDelta, axis);
    // The anchored position locates the pivot, not the edge. At position 20 with length 100 and a
    // centred pivot, x is 70 and y is -70, as y grows upwards from the top anchor.
    Along(want.anchoredPosition, axis) = axis == Axis::Horizontal ? position + length * want.pivot.x
                                                                  : -position - length * (1.0f - want.pivot.y);
    if (!(want == now)) child.Rect() = want;
}

}  // namespace engine
