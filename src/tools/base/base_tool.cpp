/*
 * Two streams of events meet here: the PGUIDrag beside the tool drives the OnDragTool methods,
 * while the toolkit's pointer events arrive at OnBeginDrag, OnDrag, OnEndDrag and OnPointerClick
 * and are passed on to the paging bar when the tool is not being dragged. m_isDragTool tells both
 * streams who owns the gesture, and m_isDown marks a press that has begun. Start has to run first:
 * it finds the bar and the drag, and stores the resting pose and picture that the later restore
 * steps and animations return to. Listeners may destroy the tool, so methods that go on after
 * raising an event hold a Ref to it and test that first.
 */
#include "src/tools/base/base_tool.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "src/core/audio_manager.h"
#include "src/tools/drag/pgui_drag.h"
#include "src/ui/paging_bar.h"
#include "src/ui/widgets/page_indicator.h"
#include "src/ui/widgets/page_view.h"

using engine::Ref;
using engine::Vec3;

engine::Ref<BaseTool> BaseTool::currentTool;

namespace {
// The comma expression registers the callback during static initialisation, so that an engine
// reset empties the static Ref.
const bool kReset = (engine::Engine::OnReset([] { BaseTool::currentTool = nullptr; }), true);

// Null when the image is gone or its transform is not a RectTransform; callers then skip the
// movement.
engine::RectTransform* RectOf(const engine::UIImage* img) {
    return img ? dynamic_cast<engine::RectTransform*>(&img->transform()) : nullptr;
}

void Show(const Ref<engine::SceneObject>& o, bool on) {
    if (auto* go = o.get()) go->SetActive(on);
}

// A loaded clip wins over a path; with neither, nothing plays.
void PlayOneShot(const BaseTool::Clip& clip, const std::string& path) {
    if (clip) AudioManager::Instance().PlaySoundEffect(clip, 1.f, 0.f);
    else if (!path.empty()) AudioManager::Instance().PlaySoundEffect(path, 1.f, 0.f);
}

// Returns the id under which the sound can be stopped later, or an empty string when there was
// nothing to play.
std::string PlayChannel(const BaseTool::Clip& clip, const std::string& path, bool loop) {
    if (clip) return AudioManager::Instance().PlayMusic(clip, 1.f, loop, false);
    if (!path.empty()) return AudioManager::Instance().PlayMusic(path, 1.f, loop, false);
    return {};
}
}  // namespace

namespace {
// A PageView seen as the bar of the icons inside it.
class PageViewBar : public PagingBar {
public:
    explicit PageViewBar(PageView* view) : view_(view) {}
    void OnBeginDrag(engine::PointerEventData& e) override {
        if (auto* v = view_.get()) v->OnBeginDrag(e);
    }
    void OnDrag(engine::PointerEventData& e) override {
        if (auto* v = view_.get()) v->OnDrag(e);
    }
    void OnEndDrag(engine::PointerEventData& e) override {
        if (auto* v = view_.get()) v->OnEndDrag(e);
    }
    int currentPage() const override { return view_ ? view_->currentPage() : 0; }
    void GotoPage(int page, bool animated) override {
        if (auto* v = view_.get()) v->GotoPage(page, animated);
    }

private:
    // Held as a Ref, so once the page view is destroyed the calls above do nothing and the current
    // page reads as 0.
    engine::Ref<PageView> view_;
};
}  // namespace

// A PageView is reached through its adapter, another bar by a direct cast. m_pageView is tested
// first because the adapter outlives the view it wraps.
PagingBar* BaseTool::pageView() const {
    if (!m_pageView) return nullptr;
    if (m_pageViewBar) return m_pageViewBar.get();
    return dynamic_cast<PagingBar*>(m_pageView.get());
}

void BaseTool::Start() {
    (void)kReset;
    if (auto* img = tool_default_Image.get()) {
        if (auto* rt = RectOf(img)) {
            engine::Vec2 a = rt->anchoredPosition();
            // The jump, the wobble and the reset measure from this position, so the icon must be
            // at rest when Start runs.
            m_cacheDefaultPos = {a.x, a.y, 0};
        }
        m_cacheToolScale = img->transform().localScale();
        m_cacheDefaultRotate = img->transform().localEulerAngles();
        m_tool_default_sprite = img->sprite();
    }
    // The nearest paged bar (a PageView, or another PagingBar) on the object or its ancestors.
    m_pageView = nullptr;
    m_pageViewBar.reset();
    // The search begins at the tool's own object and stops at the first level with a match, so an
    // inner bar hides an outer one.
    for (engine::Transform* t = &transform(); t && !m_pageView; t = t->parent())
        for (auto& c : t->gameObject().components()) {
            if (!c->alive()) continue;
            if (auto* view = dynamic_cast<PageView*>(c.get())) {
                m_pageView = Ref<engine::Component>(c.get());
                m_pageViewBar = std::make_shared<PageViewBar>(view);
                break;
            }
            if (dynamic_cast<PagingBar*>(c.get())) {
                m_pageView = Ref<engine::Component>(c.get());
                break;
            }
        }
    m_drag = Ref<PGUIDrag>(GetComponent<PGUIDrag>());
    if (auto* d = m_drag.get()) {
        d->OnBeginDragAction.AddListener(this, &BaseTool::OnDragToolBegin);
        d->OnEndDragAction.AddListener(this, &BaseTool::OnDragToolEnd);
        d->OnDragAction.AddListener(this, &BaseTool::OnDragTool);
        d->OnTweenOverAction.AddListener(this, &BaseTool::OnDragToolTweenOver);
        d->OnTweenStartAction.AddListener(this, &BaseTool::OnDragToolTweenStart);
    }
    // The tips are shown and hidden through this copy; a later change to draggingTips has no
    // effect, while one made through draggingTipList() does.
    for (auto& t : draggingTips) _draggingTips.push_back(t);
}

void BaseTool::OnDestroy() {
    if (auto* d = m_drag.get()) {
        d->OnBeginDragAction.RemoveListener(this, &BaseTool::OnDragToolBegin);
        d->OnEndDragAction.RemoveListener(this, &BaseTool::OnDragToolEnd);
        d->OnDragAction.RemoveListener(this, &BaseTool::OnDragTool);
        d->OnTweenOverAction.RemoveListener(this, &BaseTool::OnDragToolTweenOver);
        d->OnTweenStartAction.RemoveListener(this, &BaseTool::OnDragToolTweenStart);
    }
}

void BaseTool::HideDraggingTip() {
    Show(draggingTip, false);
    for (auto& t : _draggingTips)
        if (t) t->gameObject().SetActive(false);
}

// Only the looping drag sound has its id kept, so the start voice and click sound play on.
// Clearing the id makes a second call harmless.
void BaseTool::StopSounds() {
    if (m_dragingToolSoundId.empty()) return;
    if (auto* am = AudioManager::m_instance()) am->StopMusicByGUID(m_dragingToolSoundId);
    m_dragingToolSoundId.clear();
}

// An object without a Graphic counts as not touchable.
bool BaseTool::GetTouchEnable() const {
    auto* g = GetComponent<engine::Graphic>();
    return g && g->raycastTarget();
}

void BaseTool::SetTouchEnable(bool enable) {
    if (auto* g = GetComponent<engine::Graphic>()) g->setRaycastTarget(enable);
}

void BaseTool::SetDragEnable(bool enable) {
    auto* d = m_drag.get();
    if (!d) return;
    if (enable) {
        d->setCanDrag(true);
        return;
    }
    // Read before the flags are cleared below; otherwise the clean-up for an interrupted drag
    // would never run.
    const bool wasDragging = d->isDragging() || m_isDragTool;
    d->setCanDrag(false);
    m_isDown = false;
    m_isDragTool = false;
    if (!wasDragging) return;
    // The drag stops where it is and no end comes: what the drag started ends here.
    StopSounds();
    HideDraggingTip();
}

// Does nothing unless a drag is running. SetDragEnable(false) first ends the sound and tips, then
// the icon is sent back. Dragging is not turned on again here, so the owner has to call
// SetDragEnable(true).
void BaseTool::CancelDrag() {
    auto* d = m_drag.get();
    if (!d || !d->isDragging()) return;
    SetDragEnable(false);
    // Fetched again because SetDragEnable is virtual and an override could have removed the drag.
    if (auto* dd = m_drag.get()) dd->BackPosition();
}

// Accepts a pull within 60 degrees of straight up whose latest movement is also upward. From (100,
// 100) to (100, 150), atan2(-50, 0) is -90, negated to 90, which passes; to (200, 150) gives about
// 153, which is too flat.
bool BaseTool::DragValidCheck(PointerEvent e) {
    if (!e) return false;
    constexpr float kDeg = 57.29577951f;
    float angle = -std::atan2(e->pressPosition.y - e->position.y, e->pressPosition.x - e->position.x) * kDeg;
    return angle > 30.f && angle < 150.f && e->delta.y > 0.f;
}

void BaseTool::OnDragToolBegin(PGUIDrag&, PointerEvent) {
    Ref<BaseTool> self(this);
    m_OnToolPreStart.Invoke();
    if (!self) return;
    // This tip is destroyed by the first drag, whereas dragHideTip is only switched off and can be
    // shown again.
    if (auto* tip = dragDestroyTip.get()) {
        engine::Destroy(*tip);
        dragDestroyTip = nullptr;
    }
    Show(draggingTip, true);
    Show(dragHideTip, false);
    for (auto& t : _draggingTips)
        if (t) t->gameObject().SetActive(true);
    if (tool_used_sprite)
        if (auto* img = tool_default_Image.get()) {
            img->setSprite(tool_used_sprite);
            img->SetNativeSize();
        }
    if (auto* bottom = tool_bottom_img.get()) {
        // A fade back in from the previous drag may still be running and would work against this
        // one.
        engine::Tweens::Kill(*bottom);
        engine::Tweens::Fade(*bottom, 0.f, 0.5f);
    }
    Show(tool_default_go, false);
    Show(tool_use_go, true);
    m_isDragTool = true;
    PlayOneShot(startDragSound, startDragSoundPath);
    m_dragingToolSoundId = PlayChannel(dragingToolSound, dragingToolSoundPath, true);
    PlayChannel(startDragVoice, startDragVoicePath, false);
    // Counts drags begun, including those after the voice has been used up.
    ++m_VoiceTime;
    // The voice belongs to the first drag only; with clip and path both emptied, later drags start
    // without it.
    startDragVoice = nullptr;
    startDragVoicePath.clear();
    m_OnToolStart.Invoke();
    if (!self) return;
    if (hideDragginTipsTime > 0.f) {
        // Drops the timer of an earlier drag, which would otherwise hide the tips too soon in this
        // one. A time of zero or less leaves them up until the drag ends.
        CancelInvoke("HideTips");
        Invoke("HideTips", hideDragginTipsTime);
    }
}

void BaseTool::OnDragTool(PGUIDrag&, PointerEvent e) {
    // Without an event the last known position stays in force for the flip.
    if (e) m_lastPointerX = e->position.x;
    FlipTool();
}

// With edgeDistance 20 on a screen 1000 wide, x below 20 mirrors the icon and x above 980 restores
// its cached scale. Anything between keeps the present side, so the icon does not flicker while
// crossing the middle.
void BaseTool::FlipTool() {
    if (!canEdgeFlip) return;
    auto* img = tool_default_Image.get();
    if (!img) return;
    float width = engine::Input::screenSize().x;
    bool changed = false;
    if (m_lastPointerX < edgeDistance) {
        img->transform().setLocalScale({-m_cacheToolScale.x, m_cacheToolScale.y, m_cacheToolScale.z});
        changed = true;
    } else if (m_lastPointerX > width - edgeDistance) {
        img->transform().setLocalScale(m_cacheToolScale);
        changed = true;
    }
    if (!changed) return;
    // Both state objects take the icon's scale, so whichever is visible faces the same way.
    Vec3 s = img->transform().localScale();
    if (auto* go = tool_default_go.get()) go->transform().setLocalScale(s);
    if (auto* go = tool_use_go.get()) go->transform().setLocalScale(s);
}

void BaseTool::OnDragToolEnd(PGUIDrag&, PointerEvent) {
    Ref<BaseTool> self(this);
    HideDraggingTip();
    if (auto* bar = pageView()) {
        // With a bar the flag stays set until OnDragToolTweenOver, so the icon refuses new presses
        // while it travels back. Without one it is cleared at once.
        m_isDragTool = true;
        // Going to the page already current undoes any partial scroll made before the tool took
        // over the gesture.
        bar->GotoPage(bar->currentPage(), true);
    } else {
        m_isDragTool = false;
    }
    if (!self) return;
    m_OnToolEnd.Invoke();
    if (!self) return;
    StopSounds();
}

void BaseTool::OnDragToolTweenStart(PGUIDrag&) { PlayOneShot(endDragSound, endDragSoundPath); }

// Undoes what OnDragToolBegin changed in the pictures, and only now releases the gesture by
// clearing m_isDragTool.
void BaseTool::OnDragToolTweenOver(PGUIDrag&) {
    if (tool_used_sprite)
        if (auto* img = tool_default_Image.get()) {
            img->setSprite(m_tool_default_sprite);
            img->SetNativeSize();
        }
    Show(tool_default_go, true);
    Show(tool_use_go, false);
    if (auto* bottom = tool_bottom_img.get()) engine::Tweens::Fade(*bottom, 1.f, 0.5f);
    m_isDragTool = false;
}

void BaseTool::OnBeginDrag(engine::PointerEventData& e) {
    // A second begin is ignored until OnEndDrag or SetDragEnable(false) clears the flag.
    if (m_isDown) return;
    m_isDown = true;
    if (auto* bar = pageView()) bar->OnBeginDrag(e);
}

void BaseTool::OnDrag(engine::PointerEventData& e) {
    if (!m_isDown) return;
    m_isDragTool = false;
    if (auto* d = m_drag.get()) {
        // The bar scrolls only until the tool's own drag takes hold; after that the same movement
        // no longer reaches it.
        if (!d->isDragging())
            if (auto* bar = pageView()) bar->OnDrag(e);
        if (auto* dd = m_drag.get()) m_isDragTool = dd->isDragging();
    } else if (auto* bar = pageView()) {
        bar->OnDrag(e);
    }
}

void BaseTool::OnEndDrag(engine::PointerEventData& e) {
    if (auto* bar = pageView()) {
        // If the tool took the gesture the bar settles on its current page, so the movement is not
        // judged as a swipe.
        if (m_isDragTool) bar->GotoPage(bar->currentPage(), true);
        else bar->OnEndDrag(e);
    }
    m_isDown = false;
}

// While the gesture belongs to the tool the icon takes no new press. The press that is
// dragging it still finds it, so that its release can be a click.
bool BaseTool::IsRaycastLocationValid(engine::Vec2, const engine::Camera*) const {
    if (!m_isDragTool) return true;
    auto* d = m_drag.get();
    return d && d->isDragging();
}

void BaseTool::OnPointerClick(engine::PointerEventData& e) {
    // A shaky tap still counts: released at (106, 108) after a press at (100, 100) the distance is
    // 10, a click if the last movement was under 1.1. At (109, 112) it is 15, which is a drag.
    bool click = !e.dragging || (e.delta.magnitude() < 1.1f && engine::Vec2::Distance(e.position, e.pressPosition) < 12.f);
    if (click) {
        Ref<BaseTool> self(this);
        // PlayJumpAnim disables the drag while it runs, so a further tap during the jump does not
        // start another.
        if (auto* d = m_drag.get(); d && d->enabled() && enableClickAnim) PlayJumpAnim();
        PlayChannel(clickToolSound, clickToolSoundPath, false);
        OnClickTool();
        if (!self) return;
    }
    if (auto* bar = pageView()) bar->OnEndDrag(e);
}

void BaseTool::OnClickTool() { m_OnToolClick.Invoke(); }

// The tool and its drag are disabled during the jump and enabled by the final callback, which
// holds a Ref in case the tool is destroyed meanwhile. With jumpHeight 25 the icon rises 25,
// lands, rises 12.5 and lands.
void BaseTool::PlayJumpAnim() {
    if (auto* d = m_drag.get()) d->setEnabled(false);
    setEnabled(false);
    Ref<BaseTool> self(this);
    auto* rt = RectOf(tool_default_Image.get());
    auto enableAgain = [self] {
        if (!self) return;
        if (auto* d = self->m_drag.get()) d->setEnabled(true);
        self->setEnabled(true);
    };
    if (!rt) {
        // Without a picture to move, the same 0.4 seconds pass as the four steps of 0.1 would
        // take.
        engine::Tweens::DelayedCall(0.4f, enableAgain);
        return;
    }
    float y0 = m_cacheDefaultPos.y;
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::AnchorPosY(*rt, y0 + jumpHeight, 0.1f))
        .Append(engine::Tweens::AnchorPosY(*rt, y0, 0.1f))
        .Append(engine::Tweens::AnchorPosY(*rt, y0 + jumpHeight * 0.5f, 0.1f))
        .Append(engine::Tweens::AnchorPosY(*rt, y0, 0.1f))
        .SetTarget(*rt)
        .OnComplete(enableAgain);
    if (auto* bottom = tool_bottom_img.get()) {
        engine::Tweens::NewSequence()
            .Append(engine::Tweens::Fade(*bottom, 0.2f, 0.1f))
            .Append(engine::Tweens::Fade(*bottom, 1.f, 0.1f))
            .Append(engine::Tweens::Fade(*bottom, 0.2f, 0.1f))
            .Append(engine::Tweens::Fade(*bottom, 1.f, 0.1f))
            .SetTarget(*bottom);
    }
}

// After tilting to +rotateAngle the icon swings between plus and minus that angle without end,
// until ResetAnim kills the tween. At 15 degrees the first 15 take 0.25 seconds and each swing of
// 30 takes 0.5, so the speed is even from an upright start.
void BaseTool::PlayRotateAnim() {
    auto* rt = RectOf(tool_default_Image.get());
    if (rt) {
        engine::Tweens::Kill(*rt);
        engine::Tweens::AnchorPosY(*rt, m_cacheDefaultPos.y + jumpHeight, 0.5f);
        Ref<engine::RectTransform> r(rt);
        float a = rotateAngle;
        engine::Tweens::LocalRotate(*rt, {0, 0, a}, 0.25f).OnComplete([r, a] {
            if (!r) return;
            engine::Tweens::LocalRotate(*r, {0, 0, -a}, 0.5f)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Yoyo);
        });
    }
    if (auto* bottom = tool_bottom_img.get()) {
        engine::Tweens::Kill(*bottom);
        engine::Tweens::Fade(*bottom, 0.f, 0.5f);
    }
}

void BaseTool::ResetAnim() {
    if (auto* rt = RectOf(tool_default_Image.get())) {
        // The wobble loops forever, so it must be killed before the tweens back to the cached pose
        // can hold.
        engine::Tweens::Kill(*rt);
        engine::Tweens::AnchorPos(*rt, {m_cacheDefaultPos.x, m_cacheDefaultPos.y}, 0.5f);
        engine::Tweens::LocalRotate(*rt, m_cacheDefaultRotate, 0.25f);
        engine::Tweens::Scale(*rt, m_cacheToolScale, 0.5f);
    }
    if (auto* bottom = tool_bottom_img.get()) {
        engine::Tweens::Kill(*bottom);
        engine::Tweens::Fade(*bottom, 1.f, 0.5f);
    }
}
