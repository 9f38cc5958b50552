#pragma once

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;
    bool operator==(const Vector2&) const = default;
};

// An axis-aligned rectangle in canvas units, origin bottom-left, y up.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool Contains(Vector2 point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // The overlap of two rects; no width or height when they do not overlap.
    Rect Intersect(const Rect& other) const;
    bool operator==(const Rect&) const = default;
};

// Where a node sits inside its parent's rect: anchors (fractions of the parent), the pivot (a fraction of the
// node's own rect), the pivot's offset from the anchor reference point, and the size beyond the anchors' span.
struct RectTransform {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 localScale{1.0f, 1.0f};
    float rotation = 0.0f;  // degrees about z, counter-clockwise

    bool operator==(const RectTransform&) const = default;

    // The node's rect inside a parent rect, before scaling.
    Rect Layout(const Rect& parent) const;
    // Stretches over the whole parent.
    void Stretch();
    // Takes `rect` of the parent's frame (origin at its bottom-left corner), anchored there.
    void PlaceAt(const Rect& rect);
};

}  // namespace engine
