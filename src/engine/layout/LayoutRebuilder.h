#pragma once

namespace engine {

class LayoutController;
class Node;

// Rebuilds layouts: the sizes that layout sources ask for, children first, then the rects that controllers set,
// parents first; widths, then heights.
//
// A change that can move things (a child added, removed, moved or (de)activated; a text, a layout setting or a
// controller's size changed) marks the layout it belongs to; the running engine rebuilds what is marked before it
// routes input and before it draws, once however many marks there were. ForceRebuild is for code that reads sizes
// right after building.
class LayoutRebuilder {
public:
    // Marks the layout `node`'s size takes part in: the outermost controller whose layout depends on it (its
    // group, and that group's group …), or the node's own controllers. Nothing when none does, or no engine runs.
    static void MarkLayoutForRebuild(Node& node);
    // Lays out `node`'s subtree now, with `node` as the outermost layout, and the layouts nested in it.
    static void ForceRebuild(Node& node);
    // Rebuilds the marked layouts of the running engine now (its layout stage does, twice a frame).
    static void RebuildMarked();

private:
    friend class LayoutController;
    class Stage;
    static Stage* StageOf(bool install);
    static void Watch(LayoutController& controller);
    static void Unwatch(LayoutController& controller);
    static void Rebuild(Node& root);
    static void RebuildTree(Node& node, bool outermost);
};

}  // namespace engine
