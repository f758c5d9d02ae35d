// The menu popup: a background picture with a sound over the current scene. Its camera
// button renders the background into the picture file, saves it to the album
// "Glacimo" and enables sharing by Facebook, Twitter and e-mail.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "src/ui/base_popup.h"
#include "src/shell/popups/share_replies.h"

class MenuPopup : public BasePopUp {
public:
    static constexpr const char* kTemplate = "MenuPopup";
    static constexpr const char* kAlbum = "Glacimo";

    MenuPopup() = default;
    MenuPopup(const MenuPopup& o) : BasePopUp(o), bg(o.bg), bgUrl(o.bgUrl), sound(o.sound) {}

    // Set in the template (bgUrl by ShowMenu).
    engine::Ref<engine::SceneObject> bg;  // carries a sprite renderer; what the camera captures
    std::string bgUrl;
    std::string sound;
    engine::SceneEvent<> OnClickDownloadEvent;
    std::vector<std::uint8_t> m_bytes;
    std::string m_tempPath;

    // Opens "MenuPopup"; its start runs in a later frame, after bgUrl is set.
    static MenuPopup* ShowMenu(const std::string& bgurl);

    void Close() override;
    void OnClickClose();
    void OnClickDown();
    void OnClickFB();
    void OnClickTwitter();
    void OnClickEmail();

    const std::shared_ptr<engine::Texture2D>& picture() const { return picture_; }

    static void Messages(engine::MessageTable& t) {
        t.on("OnClickClose", &MenuPopup::OnClickClose);
        t.on("OnClickDown", &MenuPopup::OnClickDown);
        t.on("OnClickFB", &MenuPopup::OnClickFB);
        t.on("OnClickTwitter", &MenuPopup::OnClickTwitter);
        t.on("OnClickEmail", &MenuPopup::OnClickEmail);
        t.on("Close", &MenuPopup::Close);
    }

protected:
    engine::Routine OpenRoutine() override;
    void OnStart() override;
    void OnShow() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine PictureRoutine();
    void OnPermission(bool granted);
    void OnShareOk();
    void OnShareFailed();
    void OnSaveOk();
    void OnSaveFailed();
    std::string musicId_;
    std::shared_ptr<engine::Texture2D> picture_;
    ShareReplies<MenuPopup> replies_{&MenuPopup::OnShareOk, &MenuPopup::OnShareFailed, &MenuPopup::OnSaveOk, &MenuPopup::OnSaveFailed};
};
