/*
 * Drives the decorate popup: a first bar of tools, one second bar of icons at a time, and the item
 * being decorated. Awake finds the parts and wires the clicks, OnStart applies the default looks,
 * and OnShow opens the pencil bar. The bar on show decides what a touch does: on the pencil bar
 * Update draws on the canvas and sticker colliders are off, on the other bars stickers can be
 * dragged. Icons are told apart by their sibling index, which selects a colour, a picture file or
 * a display index. Closing reports to the level view by message.
 */
#include "src/shell/decorate/base_decorate_popup_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "engine/ui/text.h"
#include "src/core/audio_manager.h"
#include "src/core/sprite_loader.h"
#include "src/shell/framework/base_game_view_controller.h"
#include "src/shell/framework/game_page_manager.h"
#include "src/tools/base/tool_icon_button.h"
#include "src/tools/drag/sprite_drag.h"
#include "src/ui/widgets/ui_touch_scale.h"
#include "src/ui/yes_no_popup.h"

namespace {

// Gives null both for a path that does not exist and for an object whose transform is not a
// RectTransform, so callers need a single test.
engine::RectTransform* RectAt(engine::Transform* root, const std::string& path) {
    engine::Transform* t = root ? root->Find(path) : nullptr;
    return t ? dynamic_cast<engine::RectTransform*>(t) : nullptr;
}

// Replaces the click listeners of every icon under `bar` by `fn(icon)`.
template <class Fn>
void BindIcons(engine::RectTransform* bar, Fn fn) {
    if (!bar) return;
    for (auto* icon : bar->gameObject().GetComponentsInChildren<ToolIconButton>(true)) {
        engine::Ref<engine::SceneObject> obj(&icon->gameObject());
        icon->onClickEvent().RemoveAllListeners();
        // The click may come after the icon is gone, so the listener holds a Ref and tests it
        // before passing the object on.
        icon->onClickEvent().AddListener([fn, obj] {
            if (obj) fn(*obj);
        });
    }
}

BaseGameViewController* CurrentView() {
    GamePageManager* page = GamePageManager::gamePageInstance.get();
    return page ? page->baseGameViewController.get() : nullptr;
}

}  // namespace

void BaseDecoratePopupController::Awake() {
    // Paths below are relative to the container when the scene sets one, otherwise to the popup's
    // own transform.
    engine::Transform* root = container ? static_cast<engine::Transform*>(container.get()) : &transform();
    handTip = RectAt(root, "Content/HandUITip");
    engine::Ref<BaseDecoratePopupController> self(this);
    if (engine::Transform* close = root->Find("Content/CloseBtn")) {
        if (auto* touch = close->gameObject().GetComponent<UITouchScale>()) {
            touch->onTouchClick.RemoveAllListeners();
            touch->onTouchClick.AddListener([self] {
                if (self) self->Close();
            });
        }
    }
    baseDecorateItem = gameObject().GetComponentInChildren<BaseDecorateItem>(true);
    secondContent = RectAt(root, "Content/BottomUI/ScrollBar/Viewport/Content");
    pencilIcons = RectAt(root, "Content/SecondIcons/PencilIcons");
    patternIcons = RectAt(root, "Content/SecondIcons/PatternIcons");
    colorIcons = RectAt(root, "Content/SecondIcons/ColorIcons");
    stickerIcons = RectAt(root, "Content/SecondIcons/StickerIcons");
    // The order must match the first bar's buttons, because button i opens entry i of this list.
    secondIcons = {pencilIcons, colorIcons, patternIcons, stickerIcons};

    if (engine::Transform* firstBar = root->Find("Content/BottomUI/FirstBar")) {
        std::vector<ToolIconButton*> buttons;
        // Inactive buttons are left out, so hiding one shifts the index of those after it. With
        // five active buttons, 0 to 3 open the pencil, colour, pattern and sticker bars and 4,
        // being the last, clears everything.
        for (auto* b : firstBar->gameObject().GetComponentsInChildren<ToolIconButton>(false)) buttons.push_back(b);
        for (size_t i = 0; i < buttons.size(); ++i) {
            buttons[i]->onClickEvent().RemoveAllListeners();
            const bool last = i + 1 == buttons.size();
            buttons[i]->onClickEvent().AddListener([self, i, last] {
                if (!self) return;
                if (last) self->ClearAll();
                else if (i < self->secondIcons.size() && self->secondIcons[i]) self->ShowSecondBar(*self->secondIcons[i]);
            });
        }
    }
    BindIcons(pencilIcons.get(), [self](engine::SceneObject& o) { if (self) self->ChangePenColor(o); });
    BindIcons(colorIcons.get(), [self](engine::SceneObject& o) { if (self) self->ChangeBgColor(o); });
    BindIcons(patternIcons.get(), [self](engine::SceneObject& o) { if (self) self->ChangePattern(o); });
    BindIcons(stickerIcons.get(), [self](engine::SceneObject& o) { if (self) self->AddSticker(o); });
    // The bars start hidden; ShowSecondBar activates the one it brings in.
    for (auto& bar : secondIcons)
        if (bar) bar->gameObject().SetActive(false);
}

engine::Routine BaseDecoratePopupController::OpenRoutine() {
    // Waits for the level view's pre-load before opening.
    if (BaseGameViewController* view = CurrentView()) checkViewLoaded = view;
    co_await BasePopUp::OpenRoutine();
}

void BaseDecoratePopupController::OnStart() {
    BasePopUp::OnStart();
    // The defaults go through the same methods as the icon clicks, with the sound off so that
    // opening the popup does not praise the child. They need the item that Awake looked up.
    ChangeBgColor(defaultBgColorIndex, false);
    ChangePenColor(defaultPenColorIndex, false);
    ChangePattern(defaultPatternIndex, false);
}

void BaseDecoratePopupController::OnShow() {
    BasePopUp::OnShow();
    if (pencilIcons) ShowSecondBar(*pencilIcons);
}

void BaseDecoratePopupController::OnClose() {
    BasePopUp::OnClose();
    // Without a key no one is told. With a key such as "Cup" the view's object gets the message
    // "OnCupDone" with this popup as its value, and a receiver is required.
    if (messageKey.empty()) return;
    if (BaseGameViewController* view = CurrentView())
        view->gameObject().SendMessage("On" + messageKey + "Done", engine::Value(this),
                                       engine::SendMessageOptions::RequireReceiver);
}

engine::RectTransform* BaseDecoratePopupController::barOnShow() const {
    // The bar on show is not stored anywhere: it is the first child of the scroll content. This
    // holds because ShowSecondBar moves the old bar out before it brings the new one in.
    if (!secondContent || secondContent->childCount() == 0) return nullptr;
    return dynamic_cast<engine::RectTransform*>(secondContent->GetChild(0));
}

int BaseDecoratePopupController::stickerCount() const {
    // Counts children of the container, so a dropped sticker still shrinking away takes up a place
    // until it is destroyed.
    return baseDecorateItem && baseDecorateItem->stickerContainer
               ? baseDecorateItem->stickerContainer->transform().childCount()
               : 0;
}

void BaseDecoratePopupController::ShowSecondBar(engine::RectTransform& bar) {
    if (!secondContent) return;
    // The old bar's slide is stopped first, or it would go on moving the parked bar. The bar is
    // then taken out of the content, put far off and hidden. Choosing the bar already on show
    // passes through here too, and the lines below bring it back with a fresh slide.
    if (engine::RectTransform* old = barOnShow()) {
        engine::Tweens::Kill(*old);
        old->SetParent(&transform(), false);
        old->setAnchoredPosition(engine::Vec2{2000, 2000});
        old->gameObject().SetActive(false);
    }
    bar.gameObject().SetActive(true);
    bar.SetParent(secondContent.get(), false);
    bar.setLocalScale(engine::Vec3{1, 1, 1});
    const float w = bar.rect().width;
    // The bar starts 30 percent of its width to the right and eases back to 0: a width of 1000
    // starts it at 300.
    bar.setAnchoredPosition(engine::Vec2{0.3f * w, 0});
    // The scroll content takes the width of the new bar and goes back to its start, so the scroll
    // range and position of the previous bar do not carry over.
    secondContent->setSizeDelta(engine::Vec2{w, secondContent->sizeDelta().y});
    secondContent->setAnchoredPosition(engine::Vec2{0, 0});
    engine::Tweens::Kill(bar);
    engine::Tweens::AnchorPosX(bar, 0.f, 1.f).SetDelay(0.1f).SetEase(engine::Ease::OutBack);

    const bool pencil = &bar == pencilIcons.get();
    // Stickers give way to the pen on the pencil bar and can be grabbed again on any other.
    SetStickerColliders(!pencil);
    if (!handTip) return;
    if (pencil) {
        handTip->gameObject().SetActive(true);
        engine::Ref<engine::RectTransform> hand = handTip;
        const engine::Vec2 to = handTip->anchoredPosition() + engine::Vec2{50, 50};
        // Each loop starts again from the tip's first position and moves 50 units along both axes;
        // after the last loop the tip is destroyed, so it does not come back.
        engine::Tweens::AnchorPos(*handTip, to, 0.85f).SetLoops(4, engine::LoopType::Restart).OnComplete([hand] {
            if (hand) engine::Destroy(&hand->gameObject());
        });
    } else {
        // Opening another bar means the hint is no longer needed, so it goes at once without
        // waiting for its loops.
        engine::Destroy(&handTip->gameObject());
        handTip = nullptr;
    }
}

void BaseDecoratePopupController::SetStickerColliders(bool enabled) {
    if (!baseDecorateItem || !baseDecorateItem->stickerContainer) return;
    for (auto* c : baseDecorateItem->stickerContainer->GetComponentsInChildren<engine::Collider2D>(true))
        c->setEnabled(enabled);
}

bool BaseDecoratePopupController::OnDrawingArea(engine::Vec3 world) const {
    // Only x and y count; the point is inside when a collider on the "UI" layer covers it. The pen
    // and the stickers share this test.
    return engine::Physics2D::OverlapPoint(engine::Vec2{world.x, world.y}, engine::LayerMask::GetMask({"UI"})) !=
           nullptr;
}

void BaseDecoratePopupController::Update() {
    engine::RectTransform* onShow = barOnShow();
    // Drawing is tied to the pencil bar, so touches while another bar is open leave the canvas
    // alone.
    if (!onShow || onShow != pencilIcons.get()) return;
    RenderTexturePainter* paint = baseDecorateItem ? baseDecorateItem->mainPaint.get() : nullptr;
    engine::Camera* cam = engine::Camera::main();
    if (!paint || !cam) return;
    const engine::Vec3 screen = engine::Input::mousePosition();
    if (engine::Input::GetMouseButton(0)) {
        // The area test needs a world point, while the painter is given the screen point.
        if (OnDrawingArea(cam->ScreenToWorldPoint(screen))) paint->Drawing(screen, nullptr, false);
        else paint->EndDraw();  // a stroke that leaves the area starts anew when it comes back
    }
    if (engine::Input::GetMouseButtonUp(0)) paint->EndDraw();
}

void BaseDecoratePopupController::Praise() {
    if (auto* page = GamePageManager::gamePageInstance.get()) page->PlayRandomSound();
}

void BaseDecoratePopupController::ChangePenColor(engine::SceneObject& icon) {
    // The icon's place among its siblings is the colour's index, so reordering the icons in the
    // scene changes what they choose.
    ChangePenColor(icon.transform().GetSiblingIndex(), true);
}
void BaseDecoratePopupController::ChangeBgColor(engine::SceneObject& icon) {
    ChangeBgColor(icon.transform().GetSiblingIndex(), true);
}
void BaseDecoratePopupController::ChangePattern(engine::SceneObject& icon) {
    ChangePattern(icon.transform().GetSiblingIndex(), true);
}

void BaseDecoratePopupController::ChangePenColor(int index, bool sound) {
    if (index < 0 || index >= static_cast<int>(penColors.size())) {
        engine::Log::Warning("Decorate popup: no pen colour " + std::to_string(index));
    } else if (baseDecorateItem && baseDecorateItem->mainPaint) {
        RenderTexturePainter& p = *baseDecorateItem->mainPaint;
        // Choosing a colour also puts the canvas into line drawing, whatever mode it had before.
        p.paintType = RenderTexturePainter::PaintType::DrawLine;
        p.setPenColor(penColors[static_cast<size_t>(index)].toColor());
    }
    if (sound) Praise();
}

void BaseDecoratePopupController::ChangeBgColor(int index, bool sound) {
    BaseDecorateItem* item = baseDecorateItem.get();
    // Three ways to show the background, first match wins: a picture file when a path is set, then
    // the skeletal slot, then the material's hue, saturation and value. The file number is the
    // index itself, so index 0 loads "0.png".
    if (!baseColorPath.empty()) {
        engine::Ref<engine::SpriteRenderer> target = item ? item->baseDisplay : engine::Ref<engine::SpriteRenderer>();
        std::function<void(std::shared_ptr<engine::Sprite>)> set = [target](std::shared_ptr<engine::Sprite> s) {
            if (s && target) target->sprite = s;  // a picture that cannot be read changes nothing
        };
        StartCoroutine(SpriteLoader::LoadTexture(SpriteLoader::ResourceType::StreamingAssets,
                                                 baseColorPath + std::to_string(index) + ".png", set));
    } else if (item && item->colorSlot) {
        item->colorSlot.get()->setDisplayIndex(index);
    } else if (colorMat) {
        if (index >= 0 && index < static_cast<int>(_hsvs.size())) {
            const HSV& c = _hsvs[static_cast<size_t>(index)];
            colorMat->SetFloat("_Hue", c.h);
            colorMat->SetFloat("_Saturation", c.s);
            colorMat->SetFloat("_Value", c.v);
        } else {
            engine::Log::Warning("Decorate popup: no background preset " + std::to_string(index));
        }
    }
    if (sound) Praise();
}

void BaseDecoratePopupController::ChangePattern(int index, bool sound) {
    BaseDecorateItem* item = baseDecorateItem.get();
    if (!patternPath.empty()) {
        // -1 means no pattern: it empties the picture here, or hands -1 to the slot below. File
        // numbers start at 1, unlike the background's, so index 0 loads "1.png".
        if (index == -1) {
            if (item && item->pattern) item->pattern->sprite = nullptr;
        } else if (item && item->pattern) {
            StartCoroutine(LoadSpriteAndReplace(patternPath + std::to_string(index + 1) + ".png", item->pattern, nullptr));
        }
    } else if (item && item->patternSlot) {
        item->patternSlot.get()->setDisplayIndex(index == -1 ? -1 : index);
    }
    if (sound) Praise();
}

void BaseDecoratePopupController::AddSticker(engine::SceneObject& icon) {
    if (!baseDecorateItem || !baseDecorateItem->stickerContainer) return;
    // At the limit the error sound plays and nothing is created; the check comes before the praise
    // so that a refused sticker does not count.
    if (stickerCount() >= kMaxStickers) {
        AudioManager::Instance().PlaySoundEffect("UI/Error", 1.f, 0.2f);
        return;
    }
    Praise();
    Praise();  // a sticker advances the praise count by two
    engine::Transform* iconChild = icon.transform().Find("Icon");
    engine::UIImage* iconImage = iconChild ? iconChild->gameObject().GetComponent<engine::UIImage>() : nullptr;
    std::shared_ptr<engine::Sprite> iconSprite = iconImage ? iconImage->sprite() : nullptr;
    const std::string name = iconSprite ? iconSprite->name() : std::string("Sticker");

    engine::SceneObject& s = engine::SceneObject::Create(name);
    s.transform().SetParent(&baseDecorateItem->stickerContainer->transform(), true);
    s.transform().setLocalPosition(engine::Vec3{0, 1, -0.2f});
    // Starts at zero size so that the tween can pop it up to kStickerScale.
    s.transform().setLocalScale(engine::Vec3{0, 0, 0});
    engine::Tweens::Scale(s.transform(), kStickerScale, 0.3f).SetEase(engine::Ease::OutBack);

    auto& sr = s.AddComponent<engine::SpriteRenderer>();
    sr.setSortingLayerName("UI");
    sr.setSortingOrder(0);
    // With no sticker path the icon's own picture is used at once. Otherwise a separate picture is
    // loaded by the icon's sibling index, counted from 0, and the sticker stays without one until
    // it arrives.
    if (stickerPath.empty()) sr.sprite = iconSprite;
    else
        StartCoroutine(LoadSpriteAndReplace(stickerPath + std::to_string(icon.transform().GetSiblingIndex()) + ".png",
                                            engine::Ref<engine::SpriteRenderer>(&sr), nullptr));
    auto& box = s.AddComponent<engine::BoxCollider2D>();
    box.setIsTrigger(true);
    // The touch box is sized from the icon's picture even when another picture is being loaded for
    // the sticker.
    if (iconSprite) box.setSize(engine::Vec2{iconSprite->bounds().size().x, iconSprite->bounds().size().y});
    auto& drag = s.AddComponent<SpriteDrag>();
    drag.dragCheckPGUI = false;
    drag.dragOffsetZ = -1.f;
    drag.isDragOriginPoint = true;
    drag.dragOffset = engine::Vec2{-0.25f, 0.25f};
    // Each drag starts from the pointer's present x. lastDragX_ is shared by all stickers, so the
    // end of an earlier drag would otherwise decide the first turn.
    drag.OnBeginDragAction.AddListener([this](SpriteDrag&) { lastDragX_ = engine::Input::mousePosition().x; });
    drag.OnDragAction.AddListener(this, &BaseDecoratePopupController::OnStickerDrag);
    drag.OnEndDragAction.AddListener(this, &BaseDecoratePopupController::OnStickerDrop);
    // On the pencil bar the pen draws over stickers instead of moving them.
    engine::RectTransform* onShow = barOnShow();
    box.setEnabled(!(onShow && onShow == pencilIcons.get()));
}

void BaseDecoratePopupController::OnStickerDrag(SpriteDrag& d) {
    engine::SceneObject& s = d.gameObject();
    auto* sr = s.GetComponent<engine::SpriteRenderer>();
    const float x = engine::Input::mousePosition().x;
    // Both values are screen positions, so moving by a single pixel is enough to turn the sticker;
    // moving left flips it.
    if (sr && std::abs(x - lastDragX_) > 0.01f) sr->flipX = x < lastDragX_;
    lastDragX_ = x;
    if (OnDrawingArea(s.transform().position())) {
        s.transform().setLocalScale(engine::Vec3{kStickerScale, kStickerScale, kStickerScale});
        if (sr) sr->color = engine::Color{1, 1, 1, 1};
    } else {
        // The frame number is used as an angle in radians, so the scale shifts a little each
        // frame: frame 1 adds about 0.084 and frame 4 takes off about 0.076. The change is added
        // to the present scale; coming back over the area or letting go restores the fixed size.
        const float w = 0.1f * std::sin(static_cast<float>(engine::Time::frameCount()));
        engine::Vec3 sc = s.transform().localScale();
        s.transform().setLocalScale(engine::Vec3{sc.x + w, sc.y + w, sc.z});
        if (sr) sr->color = engine::Color{0.5f, 0.5f, 0.5f, 1};
    }
}

void BaseDecoratePopupController::OnStickerDrop(SpriteDrag& d) {
    engine::SceneObject& s = d.gameObject();
    s.transform().setLocalScale(engine::Vec3{kStickerScale, kStickerScale, kStickerScale});
    if (OnDrawingArea(s.transform().position())) return;
    engine::Ref<engine::SceneObject> sticker(&s);
    // The drag component goes first so that the sticker cannot be picked up again while it shrinks
    // for 0.8 seconds.
    engine::Destroy(&d);
    engine::Tweens::Scale(s.transform(), 0.f, 0.8f).SetEase(engine::Ease::InBack).OnComplete([sticker] {
        if (sticker) engine::Destroy(sticker.get());
    });
}

void BaseDecoratePopupController::ClearAll() {
    ConfirmPopUpController* alert = ConfirmPopUpController::CreateAlert();
    if (!alert) {
        engine::Log::Warning("Decorate popup: no confirm popup; clear all is skipped");
        return;
    }
    if (alert->txtInfo) alert->txtInfo->setFontSize(alert->txtInfo->fontSize() + 5);
    engine::Ref<BaseDecoratePopupController> self(this);
    alert->Show("CLEAR", "Delete it?", [self](bool yes) {
        // The answer comes later, when the popup may already be gone, so self is tested along with
        // the yes. On a no, nothing changes.
        if (!yes || !self) return;
        self->ChangeBgColor(self->defaultBgColorIndex, false);
        self->ChangePenColor(self->defaultPenColorIndex, false);
        self->ChangePattern(self->defaultPatternIndex, false);
        BaseDecorateItem* item = self->baseDecorateItem.get();
        if (!item) return;
        if (item->mainPaint) item->mainPaint->ClearCanvas();
        // Children are removed from the last to the first: DestroyImmediate takes each one out at
        // once, and counting upwards would skip the one that moves into its place.
        if (item->stickerContainer)
            for (int i = item->stickerContainer->transform().childCount() - 1; i >= 0; --i)
                engine::DestroyImmediate(&item->stickerContainer->transform().GetChild(i)->gameObject());
    });
}

// Takes channels from 0 to 255 and returns hue in degrees, then the largest channel still on that
// scale, then saturation from 0 to 1. Note that the order of the last two differs from rgb2hsv.
// Example: (255, 0, 128) has d = 255 and hue -128 / 255 * 60, about -30, which becomes about 330;
// the result is (330, 255, 1). Grey keeps hue 0, and black gets saturation 0 instead of a division
// by zero.
engine::Vec3 BaseDecoratePopupController::RGBConvertToHSV(engine::Color32 c) {
    const float r = c.r, g = c.g, b = c.b;
    const float M = std::max({r, g, b}), d = M - std::min({r, g, b});
    float hue = 0;
    if (d > 0) {
        // When two channels share the maximum, the later test overwrites the earlier with the same
        // hue: for yellow (255, 255, 0) both give 1, which is 60 degrees.
        if (r == M) hue = (g - b) / d;
        if (g == M) hue = (b - r) / d + 2;
        if (b == M) hue = (r - g) / d + 4;
    }
    hue *= 60;
    if (hue < 0) hue += 360;
    return {hue, M, M > 0 ? d / M : 0.f};
}

// Takes channels from 0 to 1 and returns hue in degrees, saturation and value, in that order. The
// smallest channel picks the third of the colour circle: no red lies around 180, no green around
// 300 and no blue around 60. Pure green has red as a minimum and gives (3 - 1) * 60 = 120; magenta
// (1, 0, 1) gives (5 - 0) * 60 = 300.
engine::Vec3 BaseDecoratePopupController::rgb2hsv(engine::Color c) {
    const float M = std::max({c.r, c.g, c.b}), m = std::min({c.r, c.g, c.b}), d = M - m;
    // Greys have no hue, and leaving here also keeps the divisions by d and M below from meeting
    // zero, black included.
    if (d == 0) return {0, 0, M};
    float hue;
    if (c.r == m) hue = (3 - (c.g - c.b) / d) * 60;
    else if (c.b != m) hue = (5 - (c.b - c.r) / d) * 60;
    else hue = (1 - (c.r - c.g) / d) * 60;
    return {hue, d / M, M};
}
