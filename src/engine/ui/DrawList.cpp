/*
 * Walks the loaded scenes depth first and collects the enabled graphics, each with the alpha,
 * pointer blocking and clip that apply to it. These settings pass down by value, so a node's
 * components affect its own subtree but not its siblings. The result is sorted by root canvas
 * order only if more than one order occurs.
 */
#include "engine/ui/DrawList.h"

#include <algorithm>
#include <numeric>

#include "engine/Node.h"
#include "engine/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace engine {

namespace {

// `out` and `orders` run in parallel: the same index in both means the same graphic.
struct Walk {
    std::vector<DrawEntry> out;
    std::vector<int> orders;  // the sorting order of each entry's root canvas
    bool mixed = false;       // not all the same

    void Visit(const Node& node, float alpha, bool blocks, bool inCanvas, int order, std::optional<Rect> clip) {
        if (!node.ActiveSelf()) return;
        // One pass: graphics, most of the components, are told apart with one cast; what the node's groups and
        // masks make of them is filled in after.
        const std::size_t first = out.size();
        for (auto& component : node.Components()) {
            if (auto* graphic = dynamic_cast<Graphic*>(component.get())) {
                if (graphic->Enabled()) out.push_back({graphic, 1.0f, true, std::nullopt});
            } else if (auto* canvas = dynamic_cast<const Canvas*>(component.get())) {
                if (!canvas->Enabled()) {  // a disabled canvas hides everything it holds
                    // Drops the graphics this node has added so far. `orders` needs no such step,
                    // as it is filled only after the component loop.
                    out.resize(first);
                    return;
                }
                // Only the outermost canvas sets the order; a nested one keeps what it was given.
                if (!inCanvas) {
                    inCanvas = true;
                    order = canvas->SortingOrder();
                }
            } else if (auto* group = dynamic_cast<const CanvasGroup*>(component.get()); group && group->Enabled()) {
                alpha *= group->Alpha();
                blocks = blocks && group->BlocksRaycasts();
            } else if (auto* mask = dynamic_cast<const RectMask*>(component.get()); mask && mask->Enabled()) {
                Rect shown = node.WorldRect();
                clip = clip ? clip->Intersect(shown) : shown;
            }
        }
        // Waits for the whole component loop because a group or mask may come after the graphic it
        // affects.
        for (std::size_t i = first; i < out.size(); ++i) {
            out[i].alpha = alpha;
            out[i].blocksRaycasts = blocks;
            out[i].clip = clip;
            mixed = mixed || (!orders.empty() && orders.front() != order);
            orders.push_back(order);
        }
        // Children follow their parent's graphics in the list, so they are drawn over them.
        for (auto& child : node.Children()) Visit(*child, alpha, blocks, inCanvas, order, clip);
    }
};

}  // namespace

std::vector<DrawEntry> DrawList::Collect(const SceneManager& scenes) {
    Walk walk;
    for (Scene* scene : scenes.LoadedScenes()) {
        for (auto& root : scene->Roots()) walk.Visit(*root, 1.0f, true, false, 0, std::nullopt);
    }
    if (!walk.mixed) return std::move(walk.out);  // one order: tree order it is
    std::vector<std::size_t> index(walk.out.size());
    std::iota(index.begin(), index.end(), std::size_t{0});
    // Stability keeps tree order among equals: the orders 5, 0, 5, 0 give the indices 1, 3, 0, 2.
    std::stable_sort(index.begin(), index.end(),
                     [&](std::size_t a, std::size_t b) { return walk.orders[a] < walk.orders[b]; });
    std::vector<DrawEntry> entries;
    entries.reserve(index.size());
    for (std::size_t at : index) entries.push_back(walk.out[at]);
    return entries;
}

}  // namespace engine
