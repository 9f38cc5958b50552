#include "engine/ui/DrawList.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

struct Ordered {
    DrawEntry entry;
    int order;
};

struct Walk {
    std::vector<Ordered> out;

    void Visit(const Node& node, float alpha, bool blocks, bool inCanvas, int order) {
        if (!node.ActiveSelf()) return;
        for (auto& component : node.Components()) {
            if (auto* canvas = dynamic_cast<const Canvas*>(component.get())) {
                if (!canvas->Enabled()) return;  // a disabled canvas hides everything it holds
                if (!inCanvas) {
                    inCanvas = true;
                    order = canvas->SortingOrder();
                }
            } else if (auto* group = dynamic_cast<const CanvasGroup*>(component.get()); group && group->Enabled()) {
                alpha *= group->Alpha();
                blocks = blocks && group->BlocksRaycasts();
            }
        }
        for (auto& component : node.Components()) {
            auto* graphic = dynamic_cast<Graphic*>(component.get());
            if (graphic && graphic->Enabled()) out.push_back({{graphic, alpha, blocks}, order});
        }
        for (auto& child : node.Children()) Visit(*child, alpha, blocks, inCanvas, order);
    }
};

}  // namespace

std::vector<DrawEntry> DrawList::Collect(const SceneManager& scenes) {
    Walk walk;
    for (Scene* scene : scenes.LoadedScenes()) {
        for (auto& root : scene->Roots()) walk.Visit(*root, 1.0f, true, false, 0);
    }
    std::stable_sort(walk.out.begin(), walk.out.end(),
                     [](const Ordered& a, const Ordered& b) { return a.order < b.order; });
    std::vector<DrawEntry> entries;
    entries.reserve(walk.out.size());
    for (auto& ordered : walk.out) entries.push_back(ordered.entry);
    return entries;
}

}  // namespace engine
