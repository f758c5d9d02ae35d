/*
 * Scrolls the content by changing its position, with the bounds of view and content both measured
 * in the view's local space. Drag, wheel and normalized-position calls refresh those bounds
 * through UpdateBounds first, because other code may have moved or resized the rectangles.
 * LateUpdate runs the spring or the glide, samples the velocity during a drag, and raises
 * onValueChanged when position or bounds differ from the last snapshot. The bounds depend on a
 * finished layout, so outside a layout pass EnsureLayoutHasRebuilt forces a canvas update if none
 * has reached Rebuild since enabling.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>
#include <limits>

#include "engine/core/core.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

namespace {
// Critically damped spring toward `target` (the classic smooth-damp formula).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when smoothTime is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for any positive step, so a long frame cannot
    // blow up the spring.
    float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step reached or passed the target, from either side. Landing exactly on the
    // target also makes the velocity zero.
    if ((target - current > 0.f) == (out > target)) {
        out = target;
        velocity = (out - target) / dt;
    }
    return out;
}
float Axis(const Vec2& v, int a) { return a == 0 ? v.x : v.y; }
float& Ax(Vec2& v, int a) { return a == 0 ? v.x : v.y; }
}  // namespace

RectTransform& ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return *v;
    return rectTransform();
}

void ScrollRect::OnEnable() {
    EnsureRectTransform(gameObject());
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(*this);
    SetDirty();
}

void ScrollRect::OnDisable() {
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(*this);
    // Makes the next use after enabling wait for a new layout.
    hasRebuiltLayout_ = false;
    velocity_ = {};
    dragging_ = false;
}

void ScrollRect::SetDirty() {
    if (alive() && isActiveAndEnabled()) CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(*this);
}

void ScrollRect::Rebuild(CanvasUpdate executing) {
    // Rectangles are settled only after the layout. The snapshot taken here means that changes
    // made up to this point do not raise onValueChanged in LateUpdate.
    if (executing == CanvasUpdate::PostLayout) {
        UpdateBounds();
        UpdatePrevData();
        hasRebuiltLayout_ = true;
    }
}

void ScrollRect::EnsureLayoutHasRebuilt() const {
    // During a layout rebuild a forced update would re-enter the pass that is already running.
    if (!hasRebuiltLayout_ && !CanvasUpdateRegistry::IsRebuildingLayout()) Canvas::ForceUpdateCanvases();
}

void ScrollRect::UpdateBounds() const {
    Rect vr = viewRect().rect();
    viewBounds_ = {vr.min(), vr.max()};
    RectTransform* c = content.get();
    if (!c) {
        contentBounds_ = {};
        return;
    }
    // Going through world corners takes the content's own scale and rotation into account; the
    // result is the axis-aligned box around them.
    Mat4 toView = viewRect().worldToLocalMatrix();
    auto corners = c->GetWorldCorners();
    Vec2 mn{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 mx{-mn.x, -mn.y};
    for (auto& w : corners) {
        Vec3 p = toView.MultiplyPoint(w);
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    // Content smaller than the view counts as the view's size, placed by its pivot.
    Vec2 size = mx - mn, centre = (mn + mx) * 0.5f;
    // With a view height of 300, a content height of 200 and pivot y = 1, the excess is 100, the
    // centre drops by 50 and the height becomes 300. The top edge stays where it was and the
    // padding goes below.
    Vec2 excess = viewBounds_.size() - size;
    Vec2 pivot = c->pivot();
    if (excess.x > 0) {
        centre.x -= excess.x * (pivot.x - 0.5f);
        size.x = viewBounds_.size().x;
    }
    if (excess.y > 0) {
        centre.y -= excess.y * (pivot.y - 0.5f);
        size.y = viewBounds_.size().y;
    }
    contentBounds_ = {centre - size * 0.5f, centre + size * 0.5f};
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vec2 mn = contentBounds_.min, mx = contentBounds_.max;
    if (horizontal) {
        mn.x += delta.x;
        mx.x += delta.x;
        // With the view at 0 to 100 and content at 0 to 300, a delta of 20 moves the content to 20
        // to 320. That opens a gap on the left, minOffset is -20, and adding it closes the gap.
        // The 0.001 margin ignores rounding noise.
        float maxOffset = viewBounds_.max.x - mx.x, minOffset = viewBounds_.min.x - mn.x;
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical) {
        mn.y += delta.y;
        mx.y += delta.y;
        float maxOffset = viewBounds_.max.y - mx.y, minOffset = viewBounds_.min.y - mn.y;
        if (maxOffset < -0.001f) offset.y = maxOffset;
        else if (minOffset > 0.001f) offset.y = minOffset;
    }
    return offset;
}

// The result grows ever more slowly and stays below viewSize. Pulling 100 past the end of a view
// of 100 gives about 35.5, with the sign of the pull.
float ScrollRect::RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1.f - 1.f / ((std::fabs(over) * 0.55f / viewSize) + 1.f)) * viewSize * Mathf::Sign(over);
}

void ScrollRect::SetContentAnchoredPosition(Vec2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    Vec2 cur = c->anchoredPosition();
    // A locked axis keeps its current value, so callers may pass a position computed for both
    // axes.
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (!(p == cur)) {
        c->setAnchoredPosition(p);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // A left press stops gliding content even if no drag follows.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsActive() || !content) return;
    UpdateBounds();
    pointerStartLocalCursor_ = {};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(),
                                                             pointerStartLocalCursor_);
    // OnDrag measures from these start values rather than from frame to frame, so errors do not
    // build up and bringing the pointer back brings the content back.
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    dragging_ = false;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != PointerEventData::InputButton::Left || !IsActive() || !content) return;
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(), local))
        return;
    UpdateBounds();
    Vec2 position = contentStartPosition_ + (local - pointerStartLocalCursor_);
    // CalculateOffset expects a movement relative to the current bounds, not an absolute position.
    // Adding the full offset applies the limit, and the elastic case then gives back the damped
    // part of the pull.
    Vec2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActive() || !content) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    Vec2 delta = e.scrollDelta;
    // A view that scrolls on one axis takes the stronger wheel component. With only vertical on, a
    // delta of (3, -1) becomes (0, 3).
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    if (dragging_) scrolling_ = true;
    Vec2 position = content->anchoredPosition() + delta * scrollSensitivity;
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    float dt = Time::unscaledDeltaTime();
    Vec2 offset = CalculateOffset({});
    if (dt > 0) {
        if (!dragging_ && (!(offset == Vec2{}) || !(velocity_ == Vec2{}))) {
            Vec2 position = c->anchoredPosition();
            for (int a = 0; a < 2; ++a) {
                if (movementType == MovementType::Elastic && Axis(offset, a) != 0) {
                    float speed = Axis(velocity_, a);
                    float smooth = elasticity * (scrolling_ ? 3.f : 1.f);
                    Ax(position, a) = SmoothDamp(Axis(c->anchoredPosition(), a),
                                                   Axis(c->anchoredPosition(), a) + Axis(offset, a), speed, smooth, dt);
                    // Cutting off speeds below 1 lets the motion end instead of creeping on.
                    if (std::fabs(speed) < 1) speed = 0;
                    Ax(velocity_, a) = speed;
                } else if (inertia) {
                    // The power makes the slowdown independent of frame rate: at a rate of 0.135,
                    // half a second leaves about 0.37 of the velocity.
                    Ax(velocity_, a) *= std::pow(decelerationRate, dt);
                    if (std::fabs(Axis(velocity_, a)) < 1) Ax(velocity_, a) = 0;
                    Ax(position, a) += Axis(velocity_, a) * dt;
                } else {
                    Ax(velocity_, a) = 0;
                }
            }
            if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
            SetContentAnchoredPosition(position);
        }
        if (dragging_ && inertia) {
            Vec2 v = (c->anchoredPosition() - prevPosition_) / dt;
            // Blending evens out jerky pointer input. At dt = 0.02 the new sample counts for a
            // fifth.
            velocity_ = Vec2::Lerp(velocity_, v, dt * 10.f);
        }
    }
    if (!(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
        !(c->anchoredPosition() == prevPosition_)) {
        onValueChanged.Invoke(normalizedPosition());
        UpdatePrevData();
    }
    scrolling_ = false;
}

void ScrollRect::UpdatePrevData() {
    prevPosition_ = content ? content->anchoredPosition() : Vec2{};
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
}

float ScrollRect::horizontalNormalizedPosition() const {
    UpdateBounds();
    float cs = contentBounds_.size().x, vs = viewBounds_.size().x;
    // With nothing to scroll the division would be by zero or a negative range, so the result is
    // simply one end or the other.
    if (cs <= vs || Mathf::Approximately(cs, vs)) return viewBounds_.min.x > contentBounds_.min.x ? 1.f : 0.f;
    return (viewBounds_.min.x - contentBounds_.min.x) / (cs - vs);
}

float ScrollRect::verticalNormalizedPosition() const {
    UpdateBounds();
    float cs = contentBounds_.size().y, vs = viewBounds_.size().y;
    if (cs <= vs || Mathf::Approximately(cs, vs)) return viewBounds_.min.y > contentBounds_.min.y ? 1.f : 0.f;
    return (viewBounds_.min.y - contentBounds_.min.y) / (cs - vs);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.get();
    if (!c) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    float hidden = Axis(contentBounds_.size(), axis) - Axis(viewBounds_.size(), axis);
    // With the view starting at 0 and 100 wide, content 300 wide and value 0.25, hidden is 200 and
    // the content's minimum belongs at -50.
    float minPos = Axis(viewBounds_.min, axis) - value * hidden;
    Vec3 lp = c->localPosition();
    float current = axis == 0 ? lp.x : lp.y;
    float target = current + minPos - Axis(contentBounds_.min, axis);
    if (std::fabs(current - target) > 0.01f) {
        (axis == 0 ? lp.x : lp.y) = target;
        // Writing the local position is enough, since RectTransform folds the move into its
        // anchored position on the next read.
        c->setLocalPosition(lp);
        Ax(velocity_, axis) = 0;
        UpdateBounds();
    }
}

}  // namespace engine
