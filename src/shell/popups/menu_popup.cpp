/*
 * Takes the menu popup from opening to destruction: the background sprite is queued for loading,
 * put on the renderer at start, and on a camera click rendered, encoded and written to the picture
 * file. PictureRoutine fills m_bytes and m_tempPath; OnPermission saves the first, and the share
 * buttons do nothing while the second is empty. OnClickClose plays the shared closing animation
 * and Close goes through the base class.
 */
#include "src/shell/popups/menu_popup.h"

#include "engine/core/core.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "src/bridge/internal_sdk_manager_script.h"
#include "src/bridge/plugin_manager.h"
#include "src/bridge/share_controller_script.h"
#include "src/core/audio_manager.h"
#include "src/core/messenger.h"
#include "src/shell/popups/menu_capture.h"
#include "src/shell/popups/picture_file.h"
#include "src/shell/popups/popup_close.h"
#include "src/shell/popups/share_popup.h"
#include "src/ui/director.h"

MenuPopup* MenuPopup::ShowMenu(const std::string& bgurl) {
    MenuPopup* p = BasePopUp::Show<MenuPopup>(kTemplate);
    if (p) p->bgUrl = bgurl;
    return p;
}

engine::Routine MenuPopup::OpenRoutine() {
    PreloadAsset entry;
    entry.path = bgUrl;
    entry.folder = PreloadAsset::AssetPath::Resources;
    entry.type = PreloadAsset::AssetType::Sprite;
    // Queued ahead of the base's opening, because OnStart looks for the sprite in loadedSprite
    // under this same path.
    preLoadTextures.push_back(entry);
    Messenger::DispatchEvent("event_popup");
    // The base's opening announces the pause; a second one here would never be matched
    // by a resume and would leave every director paused after the menu closed.
    co_await BasePopUp::OpenRoutine();
}

void MenuPopup::OnStart() {
    // When the sprite did not load, the renderer keeps the one from the template.
    auto it = loadedSprite.find(bgUrl);
    if (it != loadedSprite.end())
        if (engine::SceneObject* b = bg.get())
            if (auto* sr = b->GetComponent<engine::SpriteRenderer>()) sr->sprite = it->second;
    BasePopUp::OnStart();
}

void MenuPopup::OnShow() {
    BasePopUp::OnShow();
    if (!sound.empty()) musicId_ = AudioManager::Instance().PlayMusic(sound, 1.f, false, false);
}

void MenuPopup::Close() {
    // Drops a delayed Close that is still pending, so it cannot fire after this one.
    CancelInvoke("Close");
    BasePopUp::Close();
    if (!sound.empty()) AudioManager::Instance().StopMusicByPath(sound);
}

void MenuPopup::OnClickClose() {
    // The closing animation disables the component, so a second click during it ends here.
    if (!enabled()) return;
    popup_close::ShrinkFadeAndResume(*this, container.get(), mask.get(), engine::Ease::InBack);
}

void MenuPopup::OnClickDown() {
    AudioManager::Instance().PlaySoundEffect("UI/button_camera", 1.f, 0.f);
    OnClickDownloadEvent.Invoke();
    StartCoroutine(PictureRoutine());
}

// The flash starts at full opacity and holds for 0.25 s; the two waits of 0.1 s put the encoding
// and writing at about 0.2 s, while the screen is still white. Permission is requested last, so
// m_bytes is already filled when OnPermission reads it. If bg is gone the capture is null, bytes
// and path come out empty, and the share buttons stay idle.
engine::Routine MenuPopup::PictureRoutine() {
    std::vector<engine::Ref<engine::Transform>> targets;
    if (engine::SceneObject* b = bg.get()) targets.emplace_back(&b->transform());
    std::shared_ptr<engine::Texture2D> tex = menu_capture::Capture(targets);
    co_await engine::WaitEndOfFrame();
    transform().setLocalScale({1, 1, 1});
    share_texts::Flash(1.f);
    co_await engine::WaitSeconds(0.1f);
    co_await engine::WaitSeconds(0.1f);
    // The popup owns one picture at a time, so the one from an earlier click is destroyed before
    // its pointer is replaced.
    if (picture_ && picture_ != tex) picture_->Destroy();
    picture_ = tex;
    m_bytes = picture_file::Encode(tex.get());
    m_tempPath = picture_file::Write(m_bytes);
    co_await engine::WaitSeconds(0.1f);
    PluginManager& hub = PluginManager::Instance();
    // The answer can arrive after the popup is gone, so the handler holds a reference it can test
    // instead of a bare this. It is set before the request, so even an immediate answer finds it.
    engine::Ref<MenuPopup> self(this);
    hub.OnPermissionAction = [self](bool granted) {
        if (auto* p = self.get()) p->OnPermission(granted);
    };
    hub.RequestPermission();
    engine::Log::Info("=====> RequestPermission");
}

void MenuPopup::OnPermission(bool granted) {
    engine::Log::Info("=====> OnPermissionAction");
    PluginManager& hub = PluginManager::Instance();
    if (granted)
        hub.sharePlugin().SaveImage(kAlbum, m_bytes, static_cast<int>(m_bytes.size()));
    else
        hub.internalSDk().popAlertDialog(SharePopUp::kSaveFail);
}

void MenuPopup::OnClickFB() {
    // The path is empty until a picture has been written, and also after a failed write.
    if (!enabled() || m_tempPath.empty()) return;
    PluginManager::Instance().sharePlugin().ShareToFacebook("", m_tempPath);
}

void MenuPopup::OnClickTwitter() {
    if (!enabled() || m_tempPath.empty()) return;
    PluginManager::Instance().sharePlugin().ShareToTwitter("content " + share_texts::DownloadLink(), m_tempPath);
}

void MenuPopup::OnClickEmail() {
    if (!enabled() || m_tempPath.empty()) return;
    PluginManager::Instance().sharePlugin().ShareToEmail("title", " content " + share_texts::DownloadLink(), m_tempPath);
}

// The subscription follows the enabled state, so a popup playing its closing animation, which
// disables it, no longer listens for replies.
void MenuPopup::OnEnable() { replies_.Subscribe(this, share_texts::OnDevice()); }

void MenuPopup::OnDisable() { replies_.Unsubscribe(this); }

void MenuPopup::OnDestroy() {
    m_bytes.clear();
    if (picture_) picture_->Destroy();
    picture_.reset();
    BasePopUp::OnDestroy();
}

void MenuPopup::OnShareOk() { PluginManager::Instance().internalSDk().popAlertDialog(SharePopUp::kShareSuccess); }
void MenuPopup::OnShareFailed() { PluginManager::Instance().internalSDk().popAlertDialog(SharePopUp::kShareFail); }
void MenuPopup::OnSaveOk() { PluginManager::Instance().internalSDk().popAlertDialog("Saved succesfully."); }
void MenuPopup::OnSaveFailed() { PluginManager::Instance().internalSDk().popAlertDialog(SharePopUp::kSaveFail); }
