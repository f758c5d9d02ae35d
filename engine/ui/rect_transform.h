// RectTransform: the transform of UI elements, a rectangle placed relative to its
// parent's rectangle.
//
// The anchors (anchorMin, anchorMax, normalised in the parent rectangle) give the
// reference area; sizeDelta is the size beyond it, so the rectangle's size is
// parentSize * (anchorMax - anchorMin) + sizeDelta. anchoredPosition is the pivot's
// position relative to the anchor reference point, the point of the anchor area at the
// pivot's proportion. The local rectangle (rect()) has the pivot at the origin.
//
// The local position stays the truth of the plain Transform API: tweens and code that
// move localPosition/position move the rectangle, and anchoredPosition follows. When a
// parent's rectangle changes, its children are placed again at once (their
// anchoredPosition kept), like the toolkit we mimic.
//
// Corner order of GetLocalCorners / GetWorldCorners: bottom-left, top-left, top-right,
// bottom-right.
#pragma once
#include <array>

#include "engine/core/transform.h"

namespace engine {

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    RectTransform() = default;
    RectTransform(const RectTransform&) = default;

    void Awake() override;
    void OnTransformParentChanged() override;

    Vec2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(Vec2 v);
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(Vec2 v);
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 v);
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 v);
    Vec3 anchoredPosition3D() const;
    void setAnchoredPosition3D(Vec3 v);
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vec2 v);
    Vec2 offsetMin() const;
    void setOffsetMin(Vec2 v);
    Vec2 offsetMax() const;
    void setOffsetMax(Vec2 v);

    // The rectangle in local space (pivot at the origin).
    Rect rect() const;
    std::array<Vec3, 4> GetLocalCorners() const;
    std::array<Vec3, 4> GetWorldCorners() const;

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Places this rectangle again from its parent's (after direct local position writes
    // this happens on the next read anyway).
    void ForceUpdateRectTransforms();
    // Counts changes of the rectangle's size or shape (not of its position).
    unsigned rectVersion() const { return rectVersion_; }

    // Internal: the parent's rectangle changed.
    void ParentRectChanged();

private:
    Rect ParentRect() const;
    Vec2 ReferencePoint(const Rect& parentRect) const;
    void SyncFromTransform() const;
    void Apply(bool notify);
    void NotifyDimensions();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    mutable Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100.f, 100.f};
    Rect rect_{-50.f, -50.f, 100.f, 100.f};
    mutable Vec2 writtenLocal_{};  // local x, y this rectangle last placed itself at
    unsigned rectVersion_ = 0;
};

}  // namespace engine
