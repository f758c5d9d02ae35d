/*
 * Turns anchors, pivot, size delta and the parent's rectangle into a local rectangle and a local
 * position. The setters share one sequence: SyncFromTransform folds in a direct move of the
 * transform, an input changes, then Apply recomputes and writes the result. The sync has to come
 * first, because Apply overwrites the local position and a move not yet folded in would be lost. A
 * changed rectangle travels on to the children through ParentRectChanged and to the object's UI
 * behaviours.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/core.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

RectTransform& UIBehaviour::rectTransform() const { return EnsureRectTransform(gameObject()); }

RectTransform& EnsureRectTransform(SceneObject& obj) {
    if (auto* rt = dynamic_cast<RectTransform*>(&obj.transform())) return *rt;
    return obj.AddComponent<RectTransform>();
}

// Without a RectTransform parent the result is an empty rectangle, so stretched anchors add no
// size.
Rect RectTransform::ParentRect() const {
    if (auto* p = dynamic_cast<RectTransform*>(parent())) return p->rect_;
    return Rect{};
}

Vec2 RectTransform::ReferencePoint(const Rect& pr) const {
    Vec2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
           anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

// A difference from writtenLocal_ is a move made from outside. With writtenLocal_.x at 10 and a
// local x of 15, anchoredPosition_.x gains 5, and a second call adds nothing.
void RectTransform::SyncFromTransform() const {
    Vec3 lp = localPosition();
    if (lp.x != writtenLocal_.x || lp.y != writtenLocal_.y) {
        anchoredPosition_ += Vec2(lp.x, lp.y) - writtenLocal_;
        writtenLocal_ = {lp.x, lp.y};
    }
}

// With a parent width of 200, anchors at 0 and 1, a size delta of -20 and pivot 0.5, the width is
// 180 and the rectangle starts at x = -90.
void RectTransform::Apply(bool notify) {
    Rect pr = ParentRect();
    Vec2 size{pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
              pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    Rect nr{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    bool changed = !(nr == rect_);
    rect_ = nr;
    Vec2 desired = ReferencePoint(pr) + anchoredPosition_;
    Vec3 lp = localPosition();
    if (lp.x != desired.x || lp.y != desired.y) setLocalPosition({desired.x, desired.y, lp.z});
    // Must match the position just written, or the next sync would take this placement for an
    // outside move.
    writtenLocal_ = desired;
    // A pure position change stops here, since children are placed against this rectangle in its
    // local space.
    if (changed) {
        ++rectVersion_;
        for (int i = 0; i < childCount(); ++i)
            if (auto* c = dynamic_cast<RectTransform*>(GetChild(i))) c->ParentRectChanged();
        if (notify) NotifyDimensions();
    }
}

void RectTransform::NotifyDimensions() {
    std::vector<Ref<UIBehaviour>> list;
    for (auto& c : gameObject().components())
        if (auto* b = dynamic_cast<UIBehaviour*>(c.get()); b && b->alive()) list.emplace_back(b);
    // The callbacks run over a separate list because one of them may add or remove components.
    for (auto& r : list)
        if (UIBehaviour* b = r.get())
            Engine::SafeCall("OnRectTransformDimensionsChange", [b] { b->OnRectTransformDimensionsChange(); });
}

void RectTransform::Awake() {
    Vec3 lp = localPosition();
    writtenLocal_ = {lp.x, lp.y};
    anchoredPosition_ = Vec2(lp.x, lp.y) - ReferencePoint(ParentRect());
    Apply(true);
}

void RectTransform::OnTransformParentChanged() {
    // No sync here: the old anchoredPosition_ refers to the former parent, so it is derived afresh
    // from the local position.
    Vec3 lp = localPosition();
    writtenLocal_ = {lp.x, lp.y};
    anchoredPosition_ = Vec2(lp.x, lp.y) - ReferencePoint(ParentRect());
    Apply(true);
}

void RectTransform::ParentRectChanged() {
    SyncFromTransform();
    Apply(true);
}

void RectTransform::ForceUpdateRectTransforms() {
    SyncFromTransform();
    Apply(true);
}

void RectTransform::setAnchorMin(Vec2 v) {
    SyncFromTransform();
    anchorMin_ = v;
    Apply(true);
}
void RectTransform::setAnchorMax(Vec2 v) {
    SyncFromTransform();
    anchorMax_ = v;
    Apply(true);
}
void RectTransform::setPivot(Vec2 v) {
    SyncFromTransform();
    pivot_ = v;
    Apply(true);
}
Vec2 RectTransform::anchoredPosition() const {
    SyncFromTransform();
    return anchoredPosition_;
}
void RectTransform::setAnchoredPosition(Vec2 v) {
    SyncFromTransform();
    anchoredPosition_ = v;
    Apply(true);
}
Vec3 RectTransform::anchoredPosition3D() const {
    Vec2 a = anchoredPosition();
    return {a.x, a.y, localPosition().z};
}
void RectTransform::setAnchoredPosition3D(Vec3 v) {
    Vec3 lp = localPosition();
    setLocalPosition({lp.x, lp.y, v.z});
    setAnchoredPosition({v.x, v.y});
}
void RectTransform::setSizeDelta(Vec2 v) {
    SyncFromTransform();
    sizeDelta_ = v;
    Apply(true);
}

Vec2 RectTransform::offsetMin() const {
    Vec2 a = anchoredPosition();
    return {a.x - sizeDelta_.x * pivot_.x, a.y - sizeDelta_.y * pivot_.y};
}
Vec2 RectTransform::offsetMax() const {
    Vec2 a = anchoredPosition();
    return {a.x + sizeDelta_.x * (1 - pivot_.x), a.y + sizeDelta_.y * (1 - pivot_.y)};
}
// Keeps the opposite corner in place. With size delta 100, pivot 0.5 and anchored position 0,
// moving the minimum from -50 to -30 gives size delta 80 and position 10, so the maximum stays at
// 50.
void RectTransform::setOffsetMin(Vec2 v) {
    Vec2 d = v - offsetMin();
    SyncFromTransform();
    sizeDelta_ -= d;
    anchoredPosition_ += Vec2(d.x * (1 - pivot_.x), d.y * (1 - pivot_.y));
    Apply(true);
}
void RectTransform::setOffsetMax(Vec2 v) {
    Vec2 d = v - offsetMax();
    SyncFromTransform();
    sizeDelta_ += d;
    anchoredPosition_ += Vec2(d.x * pivot_.x, d.y * pivot_.y);
    Apply(true);
}

Rect RectTransform::rect() const {
    SyncFromTransform();
    return rect_;
}

std::array<Vec3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect_;
    return {Vec3{r.x, r.y, 0}, Vec3{r.x, r.yMax(), 0}, Vec3{r.xMax(), r.yMax(), 0}, Vec3{r.xMax(), r.y, 0}};
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    auto c = GetLocalCorners();
    Mat4 m = localToWorldMatrix();
    for (auto& p : c) p = m.MultiplyPoint(p);
    return c;
}

// Solves the size formula for sizeDelta: parent 200, anchor span 0.5 and size 150 give 50.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    Rect pr = ParentRect();
    float parentSize = i == 0 ? pr.width : pr.height;
    Vec2 sd = sizeDelta_;
    float span = i == 0 ? anchorMax_.x - anchorMin_.x : anchorMax_.y - anchorMin_.y;
    (i == 0 ? sd.x : sd.y) = size - parentSize * span;
    setSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float anchor = end ? 1.f : 0.f;
    SyncFromTransform();
    if (axis == 0) {
        anchorMin_.x = anchorMax_.x = anchor;
        sizeDelta_.x = size;
        // For the right edge, inset 10, size 100 and pivot 0.5 give -60, which puts the
        // rectangle's right side 10 inside the parent's.
        anchoredPosition_.x = end ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
    } else {
        anchorMin_.y = anchorMax_.y = anchor;
        sizeDelta_.y = size;
        anchoredPosition_.y = end ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
    }
    Apply(true);
}

}  // namespace engine
