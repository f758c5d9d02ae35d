/*
 * Photographs the screen for the share popup, passes the picture to the bridge, and holds the
 * helpers the menu popup borrows. Start launches Open, which announces the pause, hides the popup,
 * pushes the canvas back, reads the screen, restores both and then fills texture_, m_bytes and
 * m_tempPath in that order. The buttons work from these fields: saving needs the bytes and sharing
 * needs the path, so neither has an effect before Open has got that far. OnDestroy releases the
 * texture.
 */
#include "src/shell/popups/share_popup.h"

#include <cmath>

#include "engine/core/core.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "src/bridge/internal_sdk_manager_script.h"
#include "src/bridge/plugin_manager.h"
#include "src/bridge/share_controller_script.h"
#include "src/core/audio_manager.h"
#include "src/core/messenger.h"
#include "src/core/unlock_manager.h"
#include "src/shell/popups/picture_file.h"
#include "src/shell/popups/popup_close.h"
#include "src/ui/director.h"

namespace share_texts {

std::string DownloadLink() { return UnlockManager::downloadLink; }

bool OnDevice() {
    auto p = engine::Application::platform();
    return p == engine::RuntimePlatform::Android || p == engine::RuntimePlatform::IPhonePlayer;
}

void Flash(float alpha) {
    engine::SceneObject* canvas = engine::SceneObject::FindWithTag("Canvas");
    if (!canvas) return;
    engine::SceneObject& flash = engine::SceneObject::Create("__temp", &canvas->transform());
    auto& rt = flash.AddComponent<engine::RectTransform>();
    rt.setSizeDelta({2048, 2048});
    rt.setLocalScale({1, 1, 1});
    rt.setLocalPosition({0, 0, 0});
    auto& img = flash.AddComponent<engine::UIImage>();
    img.setColor({1, 1, 1, alpha});
    // The flash covers everything below it, so it must not catch the clicks meant for the buttons.
    img.setRaycastTarget(false);
    // The flash lives for about a second and may go earlier with its canvas, so the object is
    // looked up again before it is destroyed.
    engine::Ref<engine::SceneObject> ref(&flash);
    engine::Tweens::Fade(img, 0.f, 0.75f).SetDelay(0.25f).OnComplete([ref] {
        if (auto* o = ref.get()) engine::Destroy(o);
    });
}

std::shared_ptr<engine::Texture2D> ReadScreen(const engine::Rect& rect) {
    // Fractions are cut off, and the cut size is used for both texture and read area so that they
    // match: a width of 640.7 reads 640 pixels. An empty or inverted rectangle gives null, which
    // Encode later turns into no bytes.
    int w = static_cast<int>(rect.width), h = static_cast<int>(rect.height);
    if (w <= 0 || h <= 0) return nullptr;
    auto tex = engine::Texture2D::Create(w, h, "share");
    tex->ReadPixels(engine::Rect(rect.x, rect.y, static_cast<float>(w), static_cast<float>(h)), 0, 0);
    // 24-bit colour: no alpha in the picture.
    std::vector<engine::Color32> px = tex->GetPixels32();
    for (auto& c : px) c.a = 255;
    tex->SetPixels32(px);
    tex->Apply(false);
    return tex;
}

}  // namespace share_texts

// Copies the template's settings only. The rectangle, texture, bytes and path belong to one
// opening; a shared texture would be destroyed by both popups.
SharePopUp::SharePopUp(const SharePopUp& o)
    : engine::Component(o),
      mask(o.mask),
      container(o.container),
      pic(o.pic),
      photoIn(o.photoIn),
      albumName(o.albumName),
      emailTitle(o.emailTitle),
      emailContent(o.emailContent),
      facebookContent(o.facebookContent),
      insContent(o.insContent),
      saveSuccessContent(o.saveSuccessContent) {}

void SharePopUp::Start() { StartCoroutine(Open()); }

engine::Routine SharePopUp::Open() {
    // The matching resume is sent by ShrinkFadeAndResume when the popup closes.
    Messenger::DispatchEvent(Director::EVENT_PAUSE);
    Messenger::DispatchEvent("event_popup");

    // The whole screen is the default; an active object tagged "CameraZone" with at least two
    // children narrows it when there is a main camera.
    m_rect = engine::Rect(0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
    engine::SceneObject* zone = engine::SceneObject::FindWithTag("CameraZone");
    if (zone && zone->activeInHierarchy() && zone->transform().childCount() >= 2) {
        engine::Camera* cam = engine::Camera::main();
        if (cam) {
            engine::Vec3 a = cam->WorldToScreenPoint(zone->transform().GetChild(0)->position());
            engine::Vec3 b = cam->WorldToScreenPoint(zone->transform().GetChild(1)->position());
            // Child 0 marks the top left corner and child 1 the bottom right, with screen y
            // growing upwards. Corners at (100, 700) and (900, 100) give x 100, y 100, width 800
            // and height 600.
            m_rect = engine::Rect(a.x, b.y, b.x - a.x, a.y - b.y);
        }
    }

    engine::SceneObject* canvasObj = engine::SceneObject::FindWithTag("Canvas");
    engine::Canvas* canvas = canvasObj ? canvasObj->GetComponent<engine::Canvas>() : nullptr;
    // The canvas may be destroyed during the waits below, so it is reached through this reference
    // afterwards and not through the raw pointers.
    engine::Ref<engine::SceneObject> canvasRef(canvasObj);
    if (auto* p = pic.get()) {
        // The frame takes the shape of the photographed area, 800 by 600 giving about 1.33; a
        // height of zero falls back to a square instead of dividing by it.
        if (auto* fit = p->gameObject().GetComponent<engine::AspectRatioFitter>())
            fit->setAspectRatio(m_rect.height > 0 ? m_rect.width / m_rect.height : 1.f);
    }
    // Zero scale keeps the popup out of the photo while its object stays active and this routine
    // goes on.
    transform().setLocalScale({0, 0, 0});
    if (auto* p = pic.get())
        if (auto* prt = p->gameObject().GetComponent<engine::RectTransform>())
            if (canvasObj)
                if (auto* crt = canvasObj->GetComponent<engine::RectTransform>())
                    prt->setSizeDelta({crt->rect().width, crt->rect().height});
    // The distance is remembered here because it is put back several waits later; the 100 only
    // fills the variable when there is no canvas.
    float plane = canvas ? canvas->planeDistance() : 100.f;
    if (canvas) canvas->setPlaneDistance(10000.f);
    if (canvasObj) canvasObj->SendMessage("OnCameraStart");

    // The picture is read from a drawn frame. The first wait ends the frame in which the popup and
    // canvas were changed, and the second lets a whole further frame be drawn with them out of the
    // way.
    co_await engine::WaitEndOfFrame();
    co_await engine::WaitEndOfFrame();
    texture_ = share_texts::ReadScreen(m_rect);

    co_await engine::WaitEndOfFrame();
    transform().setLocalScale({1, 1, 1});
    if (auto* c = canvasRef.get()) {
        if (auto* cv = c->GetComponent<engine::Canvas>()) cv->setPlaneDistance(plane);
        c->SendMessage("OnCameraOver");
    }
    // Started after the read, so the flash cannot appear in the picture.
    share_texts::Flash(0.1f);

    co_await engine::WaitSeconds(0.1f);
    if (auto* p = pic.get()) {
        p->setTexture(texture_);
        // The frame's own size from the template serves as a margin around the picture: 40 by 40
        // with a picture of 1024 by 768 becomes 1064 by 808.
        if (auto* frame = photoIn.get())
            if (auto* prt = p->gameObject().GetComponent<engine::RectTransform>())
                frame->setSizeDelta(frame->sizeDelta() + prt->sizeDelta());
    }

    co_await engine::WaitSeconds(0.1f);
    // From here on saving has data, and once the write succeeds the share buttons work too.
    m_bytes = picture_file::Encode(texture_.get());
    m_tempPath = picture_file::Write(m_bytes);
}

void SharePopUp::OnEnable() { replies_.Subscribe(this, share_texts::OnDevice()); }

void SharePopUp::OnDisable() { replies_.Unsubscribe(this); }

void SharePopUp::OnDestroy() {
    // The image lets go of the texture before it is destroyed, so it is not left showing a dead
    // one.
    if (auto* p = pic.get()) p->setTexture(nullptr);
    if (texture_) texture_->Destroy();
    texture_.reset();
    m_bytes.clear();
}

void SharePopUp::OnClickClose() {
    if (!enabled()) return;
    popup_close::ShrinkFadeAndResume(*this, container.get(), mask.get(), engine::Ease::OutQuad);
}

void SharePopUp::OnClickDown() {
    AudioManager::Instance().PlaySoundEffect("UI/button_common", 1.f, 0.f);
    PluginManager& hub = PluginManager::Instance();
    engine::Ref<SharePopUp> self(this);
    // Set before the request so that an immediate answer is heard; the reference makes an answer
    // that comes after the popup is gone do nothing.
    hub.OnPermissionAction = [self](bool granted) {
        if (auto* p = self.get()) p->OnPermission(granted);
    };
    hub.RequestPermission();
}

void SharePopUp::OnPermission(bool granted) {
    PluginManager& hub = PluginManager::Instance();
    if (granted) {
        // An answer before the picture is encoded has nothing to save yet.
        if (m_bytes.empty()) {
            engine::Log::Warning("SharePopUp: the picture is not ready yet; nothing saved");
            return;
        }
        hub.sharePlugin().SaveImage(albumName, m_bytes, static_cast<int>(m_bytes.size()));
    } else if (engine::Application::platform() == engine::RuntimePlatform::Android) {
        // A refusal is announced on Android only; on other platforms it passes without a dialog
        // from here.
        hub.internalSDk().popAlertDialog(kSaveFail);
    }
}

void SharePopUp::OnClickFB() {
    if (!enabled()) return;
    engine::Log::Info("m_tempPath: " + m_tempPath);
    if (m_tempPath.empty()) return;
    PluginManager::Instance().sharePlugin().ShareToFacebook(facebookContent, m_tempPath);
}

void SharePopUp::OnClickTwitter() {
    if (!enabled() || m_tempPath.empty()) return;
    PluginManager::Instance().sharePlugin().ShareToTwitter(kTwitterText + share_texts::DownloadLink(), m_tempPath);
}

void SharePopUp::OnClickEmail() {
    if (!enabled() || m_tempPath.empty()) return;
    PluginManager::Instance().sharePlugin().ShareToEmail(emailTitle, emailContent + share_texts::DownloadLink(),
                                                         m_tempPath);
}

void SharePopUp::OnClickIns() {
    if (!enabled() || m_tempPath.empty()) return;
    PluginManager::Instance().sharePlugin().ShareToInstagram(insContent, m_tempPath);
}

void SharePopUp::OnShareOk() { PluginManager::Instance().internalSDk().popAlertDialog(kShareSuccess); }
void SharePopUp::OnShareFailed() { PluginManager::Instance().internalSDk().popAlertDialog(kShareFail); }
// The text for a successful save comes from the template, so each popup can word its own, while
// the other three replies use fixed texts.
void SharePopUp::OnSaveOk() { PluginManager::Instance().internalSDk().popAlertDialog(saveSuccessContent); }
void SharePopUp::OnSaveFailed() { PluginManager::Instance().internalSDk().popAlertDialog(kSaveFail); }
