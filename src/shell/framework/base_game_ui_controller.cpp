/*
 * Drives the bars, step buttons and hint hands of a level and passes the child's choices on to the
 * current level view. Awake finds the scene parts and wires the icon groups; Start then wires the
 * tools in the first bars, so it needs the bars Awake found. Icon groups live in a hidden store:
 * showing a second bar moves one group into its scroll content, and the next show moves it back.
 * Taps, confirmations and tool hovers leave as messages whose names are built from scene object
 * names, so renaming an object changes which handler is called. Slides of the second bars hold a
 * block layer, released through tween kill callbacks or directly where no such slide follows.
 */
#include "src/shell/framework/base_game_ui_controller.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "src/core/audio_manager.h"
#include "src/shell/framework/base_game_view_controller.h"
#include "src/shell/framework/game_page_manager.h"
#include "src/shell/framework/second_scroll_view.h"
#include "src/tools/base/base_tool.h"
#include "src/tools/base/tool_icon_button.h"
#include "src/tools/drag/collision_trigger_tool.h"
#include "src/tools/drag/ui_tool_complete_check.h"
#include "src/ui/block_layer.h"
#include "src/ui/popup_layer.h"
#include "src/ui/widgets/ui_touch_scale.h"

namespace {

constexpr const char* kBlock = "BlockLayer2";
constexpr const char* kContentPath = "ScrollBar/Viewport/Content";

engine::RectTransform* AsRect(engine::Transform* t) { return dynamic_cast<engine::RectTransform*>(t); }

// A hint hand draws above everything the scene shows (world sprites on any sorting
// layer included), under the popups, and never takes a tap.
void DrawHintAboveScene(engine::RectTransform* hand) {
    if (!hand) return;
    engine::SceneObject& o = hand->gameObject();
    engine::Canvas* canvas = o.GetComponent<engine::Canvas>();
    if (!canvas) canvas = &o.AddComponent<engine::Canvas>();
    canvas->setOverrideSorting(true);
    canvas->setSortingLayerID(PopupLayer::TopLayerID());
    canvas->setSortingOrder(PopupLayer::kSortingOrder - 1);
    // The true argument takes in inactive children too, so a graphic switched on later does not
    // start catching taps meant for what lies under the hand.
    for (auto* g : o.GetComponentsInChildren<engine::Graphic>(true)) g->setRaycastTarget(false);
}

engine::RectTransform* FindRect(const std::string& name) {
    engine::SceneObject* o = engine::SceneObject::Find(name);
    return o ? AsRect(&o->transform()) : nullptr;
}

void Sfx(const std::string& path, float delay) { AudioManager::Instance().PlaySoundEffect(path, 1.f, delay); }

void Block() { BlockLayer::Show(kBlock); }
// Unblocks ride on the slide tweens as kill callbacks: they run when the slide ends and
// also when a newer show or hide kills the slide, so every Block() is matched once.
void Unblock() { BlockLayer::Remove(0.f); }

// The name without its last `n` characters (a tool's "Tool" suffix, a left group's
// "Icons" suffix). A name too short for its suffix is a scene error: reported, and the
// message is built from the empty stem.
std::string Stem(const std::string& name, size_t n) {
    // Only the length is tested, not the suffix itself: "BrushTool" with 4 gives "Brush", and
    // "HatIcons" with 5 gives "Hat". A name of exactly n characters gives an empty stem with no
    // error.
    if (name.size() < n) {
        engine::Log::Error("Level UI: the name \"" + name + "\" is shorter than its " + std::to_string(n) +
                           "-character suffix");
        return {};
    }
    return name.substr(0, name.size() - n);
}

// Null while there is no page or the page has no view, so callers test the result. The listeners
// below call it when they fire and do not keep the pointer, which lets them reach whichever view
// is current at that moment.
BaseGameViewController* CurrentView() {
    GamePageManager* page = GamePageManager::gamePageInstance.get();
    return page ? page->baseGameViewController.get() : nullptr;
}

// Callers get a usable component even if the scene lacks one: it is added on the spot, with a
// warning.
UITouchScale& TouchOf(engine::RectTransform& btn) {
    if (auto* t = btn.gameObject().GetComponent<UITouchScale>()) return *t;
    engine::Log::Warning("Level UI: the button \"" + btn.gameObject().name() + "\" has no press feedback; one is added");
    return btn.gameObject().AddComponent<UITouchScale>();
}

void SwitchTogglesOff(engine::SceneObject& group) {
    auto* tg = group.GetComponent<engine::ToggleGroup>();
    // The group is told to accept having no toggle on before the toggles are cleared; otherwise it
    // could hold on to the last one. Afterwards the flag is set to false whatever it was before,
    // so the group again insists on a choice.
    if (tg) tg->setAllowSwitchOff(true);
    for (auto* t : group.GetComponentsInChildren<engine::Toggle>(true)) t->setIsOn(false);
    if (tg) tg->setAllowSwitchOff(false);
}

}  // namespace

void BaseGameUIController::Awake() {
    engine::Transform& root = transform();
    auto child = [&root](const char* path) { return AsRect(root.Find(path)); };

    btnHome = FindRect("HomeBtn");
    btnMoregame = FindRect("MoreBtnInGame");
    if (!btnHome || !btnMoregame) engine::Log::Error("Level UI: \"HomeBtn\" or \"MoreBtnInGame\" is missing");
    struct Opt { const char* name; engine::Ref<engine::RectTransform>* field; };
    for (Opt o : {Opt{"ShareBtn", &btnShare}, Opt{"NextBtn", &btnNext}, Opt{"BeforeBtn", &btnBefor}}) {
        if (engine::RectTransform* r = FindRect(o.name)) {
            *o.field = r;
            // Scaled to nothing so that the later show can grow the button from zero.
            r->setLocalScale(engine::Vec3{0, 0, 0});
        }
    }
    handTip = child("HandUITip");
    handClickTip = child("HandClickTip");
    if (!handTip || !handClickTip) engine::Log::Error("Level UI: \"HandUITip\" or \"HandClickTip\" is missing");
    DrawHintAboveScene(handTip.get());
    DrawHintAboveScene(handClickTip.get());

    // The bar fields are assigned only when the path is found, so a reference already held
    // survives a missing child.
    if (auto* r = child("Left_Anchor/FirstBar")) firstBar = r;
    if (auto* r = child("Left_Anchor/SecondBar")) secondBar = r;
    if (secondBar)
        if (auto* c = AsRect(secondBar->Find(kContentPath))) m_SecondContent = c;
    // Next and Before must start inactive: ShowStepButton returns at once for an active button, so
    // the first request to show one would otherwise be ignored. Share has no such guard and stays
    // merely scaled to zero.
    if (btnNext) btnNext->gameObject().SetActive(false);
    if (btnBefor) btnBefor->gameObject().SetActive(false);

    if (engine::Transform* store = root.Find("Left_Anchor/SecondIcons")) {
        secondIconParent = &store->gameObject();
        for (auto* g : store->gameObject().GetComponentsInChildren<engine::VerticalLayoutGroup>(false)) {
            // The order of this list is the index that ShowSecondBar(int) takes; groups added
            // later through AddSecondIcons go on the end.
            SecondIcons.emplace_back(g);
            WireLeftGroup(*g);
        }
    }

    if (auto* r = child("Bottom_Anchor/FirstBar")) bottomFirstBar = r;
    if (auto* r = child("Bottom_Anchor/SecondBar")) {
        bottomSecondBar = r;
        // ShowBottomSecondBar reads this active state to decide whether the bar has to slide in,
        // so the bar must start inactive.
        r->gameObject().SetActive(false);
        if (auto* c = AsRect(r->Find(kContentPath))) m_BottomSecondContent = c;
    }
    if (engine::Transform* store = root.Find("Bottom_Anchor/SecondIcons")) {
        secondIconParentBottom = &store->gameObject();
        for (auto* g : store->gameObject().GetComponentsInChildren<engine::HorizontalLayoutGroup>(false)) {
            BottomSecondIcons.emplace_back(g);
            WireBottomGroup(*g);
        }
    }
}

void BaseGameUIController::Start() {
    if (firstBar) SetUpAllCollisionTriggerTools(firstBar->gameObject());
    if (bottomFirstBar) SetUpAllCollisionTriggerTools(bottomFirstBar->gameObject());
}

// ---- top buttons, step buttons and hand hints ----

engine::Routine BaseGameUIController::ShowUI(float delay) {
    co_await engine::WaitSeconds(delay);
    // Three rope sounds, spaced over the staggered drops below: Share starts at 0 s, Home at 0.1 s
    // and the more-games button at 0.2 s.
    for (float d : {0.f, 0.2f, 0.4f}) Sfx("UI/RopeSwing", d);
    if (btnHome) engine::Tweens::AnchorPosY(*btnHome, -70.f, 0.2f).SetDelay(0.1f).SetEase(engine::Ease::OutBack);
    if (btnMoregame)
        engine::Tweens::AnchorPosY(*btnMoregame, -70.f, 0.2f).SetDelay(0.2f).SetEase(engine::Ease::OutBack);
    if (btnShare) engine::Tweens::AnchorPosY(*btnShare, -70.f, 0.2f).SetEase(engine::Ease::OutBack);
}

// Shared by Next and Before. The button grows from zero to 0.8 of its size in half a second and
// takes taps only once it is fully grown. A tap hides it and then runs the callback. The particle
// flag also tells the two buttons apart: Next passes true, Before false.
void BaseGameUIController::ShowStepButton(engine::RectTransform& btn, std::function<void()> clickCallBack,
                                          bool particle) {
    if (btn.gameObject().activeSelf()) return;  // on show: keeps its first callback
    if (particle)
        if (auto* page = GamePageManager::gamePageInstance.get()) page->PlayQuanpingsmallParticleAt(btn.gameObject(), false);
    UITouchScale& touch = TouchOf(btn);
    engine::Ref<UITouchScale> touchRef(&touch);
    btn.gameObject().SetActive(true);
    touch.setEnabled(false);
    btn.setLocalScale(engine::Vec3{0, 0, 0});
    engine::Tweens::Kill(btn);
    engine::Tweens::Scale(btn, 0.8f, 0.5f).SetEase(engine::Ease::OutBack).OnComplete([touchRef] {
        if (touchRef) touchRef->setEnabled(true);
    });
    // Drops the callback of the previous show; without this an old step would run again together
    // with the new one.
    touch.onTouchClick.RemoveAllListeners();
    engine::Ref<engine::RectTransform> btnRef(&btn);
    const bool clearAfter = !particle;  // the Before button forgets its listener after the tap
    touch.onTouchClick.AddListener([touchRef, btnRef, clickCallBack = std::move(clickCallBack), clearAfter] {
        // The button is disabled and hidden before the callback runs, so a second tap cannot run
        // the step twice, and a Next callback that asks for the following Next button gets past
        // the activeSelf() test at the top.
        if (touchRef) touchRef->setEnabled(false);
        if (btnRef) {
            btnRef->gameObject().SetActive(false);
            btnRef->setLocalScale(engine::Vec3{0, 0, 0});
        }
        if (clickCallBack) clickCallBack();
        if (clearAfter && touchRef) touchRef->onTouchClick.RemoveAllListeners();
    });
}

void BaseGameUIController::ShowNextStepBtn(std::function<void()> clickCallBack) {
    if (btnNext) ShowStepButton(*btnNext, std::move(clickCallBack), true);
}

void BaseGameUIController::ShowLastStepBtn(std::function<void()> clickCallBack) {
    if (btnBefor) ShowStepButton(*btnBefor, std::move(clickCallBack), false);
}

// Only reveals the button: it grows to full size and takes taps when grown. What a tap does is not
// set here.
void BaseGameUIController::ShowShareBtn() {
    if (!btnShare) return;
    UITouchScale& touch = TouchOf(*btnShare);
    engine::Ref<UITouchScale> touchRef(&touch);
    touch.setEnabled(false);
    btnShare->gameObject().SetActive(true);
    engine::Tweens::Scale(*btnShare, 1.f, 0.5f).SetEase(engine::Ease::OutBack).OnComplete([touchRef] {
        if (touchRef) touchRef->setEnabled(true);
    });
}

// Loops a hand gliding from startPos to endPos until HideHandTip or another call. One round is a
// 0.2 s fade to opaque, the move, a 0.2 s fade out and a 0.2 s pause, so a move of 1 s gives a
// round of 1.6 s. Without an image the fades are left out and the round lasts 1.2 s.
void BaseGameUIController::ShowHandTip(engine::Vec3 startPos, engine::Vec3 endPos, float during) {
    if (!handTip) return;
    // The old sequence repeats without end, so it has to be killed here or two of them would pull
    // the hand along different paths.
    m_HandTipQue.Kill();
    engine::Tweens::Kill(*handTip);
    handTip->gameObject().SetActive(true);
    engine::UIImage* img = handTip->gameObject().GetComponentInChildren<engine::UIImage>(true);
    if (img) {
        engine::Tweens::Kill(*img);
        // An earlier round may have been cut off half faded, so the picture is made opaque again.
        // The first fade then has nothing to change and works as a short hold at the start point.
        img->setColor(engine::Color{1, 1, 1, 1});
    }
    handTip->setPosition(startPos);
    handTip->SetAsLastSibling();
    m_HandTipQue = engine::Tweens::NewSequence();
    if (img) m_HandTipQue.Append(engine::Tweens::Fade(*img, 1.f, 0.2f));
    m_HandTipQue.Append(engine::Tweens::Move(*handTip, endPos, during).SetEase(engine::Ease::OutSine));
    if (img) m_HandTipQue.Append(engine::Tweens::Fade(*img, 0.f, 0.2f));
    m_HandTipQue.AppendInterval(0.2f).SetLoops(-1, engine::LoopType::Restart).SetTarget(*handTip);
}

void BaseGameUIController::HideHandTip() {
    if (!handTip || !handTip->gameObject().activeSelf()) return;
    // The sequence has infinite loops and would go on moving the hidden hand if it were not
    // stopped.
    m_HandTipQue.Kill();
    engine::Tweens::Kill(*handTip);
    handTip->gameObject().SetActive(false);
}

void BaseGameUIController::ShowHandClickTip(engine::Vec3 pos) {
    if (!handClickTip) return;
    handClickTip->SetAsLastSibling();
    handClickTip->setPosition(pos);
    handClickTip->gameObject().SetActive(true);
}

void BaseGameUIController::HideHandClickTip() {
    if (!handClickTip) return;
    if (handClickTip->gameObject().activeSelf()) engine::Tweens::Kill(*handClickTip);
    handClickTip->gameObject().SetActive(false);
}

// ---- bars ----

void BaseGameUIController::SlideBarIn(engine::RectTransform& bar, Axis axis, float stay, std::function<void()> callBack) {
    // Shown before the slide starts, since SlideBarOut leaves the bar inactive.
    bar.gameObject().SetActive(true);
    // Stops a slide out that is still running; its completion would otherwise switch off the bar
    // that is just being brought back.
    engine::Tweens::Kill(bar);
    Sfx("UI/RopeSwing", 0.9f);
    auto t = axis == Axis::X ? engine::Tweens::AnchorPosX(bar, stay, 0.4f) : engine::Tweens::AnchorPosY(bar, stay, 0.4f);
    // The 0.9 s delay matches the sound's delay above; change both together. The callback runs
    // when the slide completes, 1.3 s after the call, and not if another show or hide kills the
    // slide first.
    t.SetDelay(0.9f);
    if (callBack) t.OnComplete(std::move(callBack));
}

void BaseGameUIController::SlideBarOut(engine::RectTransform& bar, Axis axis, float hide) {
    engine::Tweens::Kill(bar);
    Sfx("UI/tray_out", 0.f);
    engine::Ref<engine::RectTransform> ref(&bar);
    auto t = axis == Axis::X ? engine::Tweens::AnchorPosX(bar, hide, 0.4f) : engine::Tweens::AnchorPosY(bar, hide, 0.4f);
    // The bar is switched off only at the end of the slide, so that the child sees it leave. The
    // reference is tested because the bar may be gone by then.
    t.OnComplete([ref] {
        if (ref) ref->gameObject().SetActive(false);
    });
}

void BaseGameUIController::ShowFirstBar(std::function<void()> callBack) {
    if (firstBar) SlideBarIn(*firstBar, Axis::X, firstBarStayPosX, std::move(callBack));
}

void BaseGameUIController::HideFirstBar() {
    if (firstBar) SlideBarOut(*firstBar, Axis::X, barHidePosX);
}

// The bottom first bar moves up and down, while the bottom second bar moves sideways; their stay
// and hide positions are therefore on different axes.
void BaseGameUIController::ShowBottomFirstBar(std::function<void()> callBack) {
    if (bottomFirstBar) SlideBarIn(*bottomFirstBar, Axis::Y, firstBottomBarStayPosY, std::move(callBack));
}

void BaseGameUIController::HideBottomFirstBar() {
    if (bottomFirstBar) SlideBarOut(*bottomFirstBar, Axis::Y, firstBottomBarHidePosY);
}

// Empties a bar's content into the store. Taking child 0 again and again works because SetParent
// removes it from the content, and the loop ends when none is left. With no store the group is
// moved out to no parent at all.
void BaseGameUIController::ReturnGroups(engine::RectTransform* content, engine::SceneObject* store) {
    if (!content) return;
    while (content->childCount() > 0) {
        engine::Transform* g = content->GetChild(0);
        // A group may still be sliding in; its tween would go on moving it after it has been
        // parked.
        engine::Tweens::Kill(*g);
        g->SetParent(store ? &store->transform() : nullptr, false);
        if (auto* r = AsRect(g)) r->setAnchoredPosition(engine::Vec2{kStorePos, kStorePos});
        g->gameObject().SetActive(false);
    }
}

// A name that matches no group does nothing and logs nothing, unlike the index version. If several
// groups share the name, each is shown in turn and the last one stays, because every show first
// returns the group before it.
void BaseGameUIController::ShowSecondBar(const std::string& barName) {
    for (auto& g : SecondIcons)
        if (g && g->gameObject().name() == barName)
            if (auto* r = AsRect(&g->transform())) ShowSecondBar(*r);
}

void BaseGameUIController::ShowSecondBar(int index) {
    if (index < 0 || index >= static_cast<int>(SecondIcons.size()) || !SecondIcons[static_cast<size_t>(index)]) {
        engine::Log::Error("ShowSecondBar: no left item group " + std::to_string(index));
        return;
    }
    if (auto* r = AsRect(&SecondIcons[static_cast<size_t>(index)]->transform())) ShowSecondBar(*r);
}

// Swaps the first bar for the second with the given group in it. Counted from the call, the first
// bar leaves from 0.4 to 0.8 s, the second arrives from 0.8 to 1.2 s, and the group glides into
// place until 1.45 s. Input is blocked until the second bar has arrived.
void BaseGameUIController::ShowSecondBar(engine::RectTransform& bar) {
    if (!secondBar || !m_SecondContent) return;
    Block();
    // Must come before the group is activated and moved in: the group asked for may itself be the
    // one on show, and this call parks it and switches it off.
    ReturnGroups(m_SecondContent.get(), secondIconParent.get());
    if (firstBar) {
        // If HideSecondBar is still bringing the first bar back, this kill also fires the Unblock
        // tied to that slide, settling its own Block().
        engine::Tweens::Kill(*firstBar);
        Sfx("UI/tray_out", 0.4f);
        engine::Ref<engine::RectTransform> fb = firstBar;
        engine::Tweens::AnchorPosX(*firstBar, barHidePosX, 0.4f).SetDelay(0.4f).SetEase(engine::Ease::InBack)
            .OnComplete([fb] {
                if (fb) fb->gameObject().SetActive(false);
            });
    }
    secondBar->gameObject().SetActive(true);
    bar.gameObject().SetActive(true);
    bar.SetParent(m_SecondContent.get(), false);
    bar.setLocalScale(engine::Vec3{1, 1, 1});
    // Measured after the group is active and in its new parent, as the size is used for both the
    // start offset and the scroll height. A height of 600 starts the group at y = 300, makes the
    // content 600 high and lets the group glide to 0.
    const float h = bar.rect().height;
    bar.setAnchoredPosition(engine::Vec2{0, h / 2.f});
    m_SecondContent->setSizeDelta(engine::Vec2{m_SecondContent->sizeDelta().x, h});
    m_SecondContent->setAnchoredPosition(engine::Vec2{0, 0});

    engine::Tweens::Kill(*secondBar);
    Sfx("UI/RopeSwing", 0.8f);
    engine::Tweens::AnchorPosX(*secondBar, secondBarStayPosX, 0.4f).SetDelay(0.8f).OnKill(Unblock);
    engine::Tweens::Kill(bar);
    engine::Tweens::AnchorPosY(bar, 0.f, 0.65f).SetDelay(0.8f).SetEase(engine::Ease::InOutSine);
}

// Slides the second bar out and tells the view the choice is final. The group stays in the content
// afterwards; the next ShowSecondBar takes it back to the store. With nothing in the content the
// call does nothing.
void BaseGameUIController::HideSecondBar(bool showFirstBar) {
    if (!secondBar || !m_SecondContent || m_SecondContent->childCount() == 0) return;
    Block();
    engine::Tweens::Kill(*secondBar);
    Sfx("UI/tray_out", 0.4f);
    engine::Ref<engine::RectTransform> sb = secondBar;
    engine::Ref<engine::SceneObject> group(&m_SecondContent->GetChild(0)->gameObject());
    // Toggles are cleared once the bar is out of sight, so the child does not see the selection
    // vanish. If the bar is shown again before the slide ends, the kill there stops this cleanup
    // from hiding it.
    engine::Tweens::AnchorPosX(*secondBar, barHidePosX, 0.4f).SetDelay(0.4f).OnComplete([sb, group] {
        if (group) SwitchTogglesOff(*group);
        if (!sb) return;
        sb->gameObject().SetActive(false);
        if (engine::Transform* close = sb->Find("CloseBtn")) close->gameObject().SetActive(false);
    });
    if (showFirstBar && firstBar) {
        firstBar->gameObject().SetActive(true);
        engine::Tweens::Kill(*firstBar);
        Sfx("UI/RopeSwing", 0.9f);
        // The first bar starts 0.1 s after the second has left at 0.8 s, and the block ends with
        // this slide at 1.3 s.
        engine::Tweens::AnchorPosX(*firstBar, firstBarStayPosX, 0.4f).SetDelay(0.9f).OnKill(Unblock);
    } else {
        // No returning bar carries the Unblock here, so it is given at once, while the second bar
        // is still leaving.
        Unblock();
    }
    // Sent right away, before the bar has moved. A left group named "HatIcons" gives
    // "OnHatConfirmed".
    SendToView("On" + Stem(group->name(), 5) + "Confirmed", nullptr);
}

void BaseGameUIController::ShowBottomSecondBar(const std::string& barName) {
    for (auto& g : BottomSecondIcons)
        if (g && g->gameObject().name() == barName)
            if (auto* r = AsRect(&g->transform())) ShowBottomSecondBar(*r);
}

void BaseGameUIController::ShowBottomSecondBar(int index) {
    if (index < 0 || index >= static_cast<int>(BottomSecondIcons.size()) ||
        !BottomSecondIcons[static_cast<size_t>(index)]) {
        engine::Log::Error("ShowBottomSecondBar: no bottom item group " + std::to_string(index));
        return;
    }
    if (auto* r = AsRect(&BottomSecondIcons[static_cast<size_t>(index)]->transform())) ShowBottomSecondBar(*r);
}

// Like the left version but sideways, and it leaves the bottom first bar where it is. When the bar
// is already on show only the group is exchanged, with no bar slide and no wait.
void BaseGameUIController::ShowBottomSecondBar(engine::RectTransform& bar) {
    if (!bottomSecondBar || !m_BottomSecondContent) return;
    Block();
    ReturnGroups(m_BottomSecondContent.get(), secondIconParentBottom.get());
    // Has to be read before the next line switches the bar on, or the bar would always count as
    // already shown and never slide in.
    const bool wasActive = bottomSecondBar->gameObject().activeSelf();
    bottomSecondBar->gameObject().SetActive(true);
    bar.gameObject().SetActive(true);
    bar.SetParent(m_BottomSecondContent.get(), false);
    bar.setLocalScale(engine::Vec3{1, 1, 1});
    const float w = bar.rect().width;
    // The group starts half its width to the left: a width of 800 puts it at x = -400, from where
    // it glides to 0.
    bar.setAnchoredPosition(engine::Vec2{-w / 2.f, 0});
    m_BottomSecondContent->setSizeDelta(engine::Vec2{w, m_BottomSecondContent->sizeDelta().y});
    m_BottomSecondContent->setAnchoredPosition(engine::Vec2{0, 0});

    float slideDelay = 0.f;
    if (wasActive) {
        // No bar slide follows to carry the release, so this Block() is matched here.
        Unblock();
    } else {
        engine::Tweens::Kill(*bottomSecondBar);
        Sfx("UI/RopeSwing", 1.f);
        engine::Tweens::AnchorPosX(*bottomSecondBar, 0.f, 0.3f).SetDelay(0.5f).SetEase(engine::Ease::OutBack)
            .OnKill(Unblock);
        // The bar slides from 0.5 to 0.8 s, so the group starts to move just as the bar comes to
        // rest.
        slideDelay = 0.8f;
    }
    engine::Tweens::Kill(bar);
    engine::Tweens::AnchorPosX(bar, 0.f, 0.75f).SetDelay(slideDelay).SetEase(engine::Ease::InOutSine);
}

// The bottom twin of HideSecondBar, with the same timing and the same cleanup at the end of the
// slide.
void BaseGameUIController::HideBottomSecondBar(bool showFirstBar) {
    if (!bottomSecondBar || !m_BottomSecondContent || m_BottomSecondContent->childCount() == 0) return;
    Block();
    engine::Tweens::Kill(*bottomSecondBar);
    Sfx("UI/tray_out", 0.4f);
    engine::Ref<engine::RectTransform> sb = bottomSecondBar;
    engine::Ref<engine::SceneObject> group(&m_BottomSecondContent->GetChild(0)->gameObject());
    engine::Tweens::AnchorPosX(*bottomSecondBar, kBottomSecondBarHidePosX, 0.4f)
        .SetDelay(0.4f)
        .SetEase(engine::Ease::InBack)
        .OnComplete([sb, group] {
            if (group) SwitchTogglesOff(*group);
            if (!sb) return;
            sb->gameObject().SetActive(false);
            if (engine::Transform* close = sb->Find("CloseBtn")) close->gameObject().SetActive(false);
        });
    if (showFirstBar && bottomFirstBar) {
        bottomFirstBar->gameObject().SetActive(true);
        engine::Tweens::Kill(*bottomFirstBar);
        Sfx("UI/RopeSwing", 0.9f);
        engine::Tweens::AnchorPosY(*bottomFirstBar, firstBottomBarStayPosY, 0.4f).SetDelay(0.9f).OnKill(Unblock);
    } else {
        Unblock();
    }
    // Bottom groups use their full name, with no suffix cut off: "Hats" gives "OnHatsConfirmed".
    SendToView("On" + group->name() + "Confirmed", nullptr);
}

// Takes in a group made after Awake. Its layout component decides the side: vertical goes left,
// horizontal goes to the bottom, and an object with neither is ignored. The group is stored and
// wired just as those found in Awake.
void BaseGameUIController::AddSecondIcons(engine::RectTransform& icons) {
    if (auto* v = icons.gameObject().GetComponent<engine::VerticalLayoutGroup>()) {
        SecondIcons.emplace_back(v);
        icons.SetParent(secondIconParent ? &secondIconParent->transform() : nullptr, false);
        WireLeftGroup(*v);
    } else if (auto* h = icons.gameObject().GetComponent<engine::HorizontalLayoutGroup>()) {
        BottomSecondIcons.emplace_back(h);
        icons.SetParent(secondIconParentBottom ? &secondIconParentBottom->transform() : nullptr, false);
        WireBottomGroup(*h);
    }
}

// Moves an object outward by kSideShift, to the side it already stands on, so that ShowTransform
// can bring it in again. The shift adds up, so a second call without a show between moves it
// further out.
void BaseGameUIController::SetupTransform(engine::SceneObject& t) {
    engine::Vec3 p = t.transform().position();
    p.x += p.x < 0.f ? -kSideShift : kSideShift;
    t.transform().setPosition(p);
}

void BaseGameUIController::ShowTransform(engine::SceneObject& t, std::function<void()> callback, bool sound) {
    if (sound) Sfx("UI/tray_in", 0.f);
    t.SetActive(true);
    const float x = t.transform().position().x;
    // The move is relative. An object at x = 3 that SetupTransform pushed to 3 + kSideShift is
    // past the limit and moves back by kSideShift to 3; one pushed from -3 takes the other branch
    // and returns to -3.
    auto tw = engine::Tweens::MoveX(t.transform(), x > kSideShift ? -kSideShift : kSideShift, 0.7f)
                  .SetRelative()
                  .SetEase(engine::Ease::OutBack);
    if (callback) tw.OnComplete(std::move(callback));
}

void BaseGameUIController::HideTransform(engine::SceneObject& t, std::function<void()> callback, bool sound) {
    if (sound) Sfx("UI/tray_out", 0.f);
    const float x = t.transform().position().x;
    // Leaves on the side where the object stands, by the same distance ShowTransform brings it in.
    // The object stays active; hiding it is left to the callback.
    auto tw = engine::Tweens::MoveX(t.transform(), x < 0.f ? -kSideShift : kSideShift, 0.7f)
                  .SetRelative()
                  .SetEase(engine::Ease::InBack);
    if (callback) tw.OnComplete(std::move(callback));
}

// ---- wiring to the level view ----

void BaseGameUIController::SendToView(const std::string& name, engine::SceneObject* arg) {
    const engine::Value v = arg ? engine::Value(arg) : engine::Value();
    if (BaseGameViewController* view = CurrentView()) view->gameObject().SendMessage(name, v);
    for (auto& r : secondIconMessageReciever)
        if (r) r->SendMessage(name, v);
}

void BaseGameUIController::SetUpAllCollisionTriggerTools(engine::SceneObject& p) {
    tools.clear();
    BaseGameViewController* view = CurrentView();
    int n = 0;
    for (BaseTool* tool : p.GetComponentsInChildren<BaseTool>(true)) {
        tools.emplace_back(tool);
        const std::string& name = tool->gameObject().name();
        // Keyed by object name, so of two tools with the same name the later one replaces the
        // earlier.
        if (view) view->allToolsDic[name] = tool;
        // Counts active tools of any kind, before the trigger test below, so the number in a
        // message is the tool's place among the active ones. An inactive tool takes the number of
        // the active one before it: BrushTool, an inactive SoapTool and CombTool give
        // "OnTool1Brush", "OnTool1Soap" and "OnTool2Comb". Reordering tools or changing which are
        // active at setup renames the messages, and the view's handlers must follow.
        if (tool->gameObject().activeSelf()) ++n;
        auto* check = tool->gameObject().GetComponent<UIToolCompleteCheck>();
        if (check && view) view->checkTools.emplace_back(check);
        auto* trigger = dynamic_cast<CollisionTriggerTool*>(tool);
        if (!trigger) continue;
        const std::string stem = "OnTool" + std::to_string(n) + Stem(name, 4);
        engine::Ref<CollisionTriggerTool> ref(trigger);
        auto send = [ref](const std::string& message) {
            // Looked up when the tool fires, so the message still arrives if the view was not
            // there yet at setup.
            BaseGameViewController* v = CurrentView();
            if (!v || !ref) return;
            v->gameObject().SendMessage(message, engine::Value(ref.get()), engine::SendMessageOptions::RequireReceiver);
        };
        trigger->onHoverCollisionsEvt().AddListener([send, hover = stem + "Hover"] { send(hover); });
        if (check && check->clickTool)
            check->OnClickToolClick.AddListener([send, click = stem + "Click"] { send(click); });
    }
}

void BaseGameUIController::WireLeftGroup(engine::VerticalLayoutGroup& group) {
    // Left groups wait switched off in the store until ShowSecondBar activates one.
    group.gameObject().SetActive(false);
    engine::Ref<BaseGameUIController> self(this);
    // Built once at wiring: "HatIcons" gives "OnChangeHat", and renaming the group later does not
    // alter it. The tapped icon's object goes along as the argument, so one handler can serve the
    // whole group.
    const std::string message = "OnChange" + Stem(group.gameObject().name(), 5);
    for (auto* icon : group.gameObject().GetComponentsInChildren<ToolIconButton>(true)) {
        engine::Ref<engine::SceneObject> iconObj(&icon->gameObject());
        // Clears earlier listeners so that wiring a group again does not send each tap twice.
        icon->onClickEvent().RemoveAllListeners();
        icon->onClickEvent().AddListener([self, iconObj, message] {
            if (!self) return;
            self->SendToView(message, iconObj.get());
            if (self->secondBar)
                if (auto* sv = self->secondBar->gameObject().GetComponent<SecondScrollView>()) sv->CloseBtnAnimation();
        });
    }
}

// Differs from the left groups in three ways: the group keeps its active state, its full name goes
// into the message ("Hats" gives "OnChangeHats"), and a tap plays a random sound instead of
// animating the close button.
void BaseGameUIController::WireBottomGroup(engine::HorizontalLayoutGroup& group) {
    engine::Ref<BaseGameUIController> self(this);
    const std::string message = "OnChange" + group.gameObject().name();
    for (auto* icon : group.gameObject().GetComponentsInChildren<ToolIconButton>(true)) {
        engine::Ref<engine::SceneObject> iconObj(&icon->gameObject());
        icon->onClickEvent().RemoveAllListeners();
        icon->onClickEvent().AddListener([self, iconObj, message] {
            if (!self) return;
            self->SendToView(message, iconObj.get());
            if (auto* page = GamePageManager::gamePageInstance.get()) page->PlayRandomSound();
        });
    }
}
