// The share popup: takes a picture of the screen while the popup itself is hidden and
// the interface canvas is pushed far back, shows it in a photo frame, writes the
// picture file, and offers to save it to the album or share it through the bridge.
// A plain component with its own backdrop, panel and animations.
#pragma once
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "src/shell/popups/share_replies.h"


class SharePopUp : public engine::Component {
public:
    SharePopUp() = default;
    SharePopUp(const SharePopUp& o);

    // Set in the template.
    engine::Ref<engine::Graphic> mask;
    engine::Ref<engine::Transform> container;
    engine::Ref<engine::RawImage> pic;  // carries an AspectRatioFitter
    engine::Ref<engine::RectTransform> photoIn;
    std::string albumName = "DefaultAlbum";
    std::string emailTitle = "email title";
    std::string emailContent = "email content!";
    std::string facebookContent = "facebook content";
    std::string insContent = "ins content";
    std::string saveSuccessContent = "Saved succesfully.";

    engine::Rect m_rect;
    std::vector<std::uint8_t> m_bytes;
    std::string m_tempPath;

    static constexpr const char* kShareSuccess = "Successefully shared.";
    static constexpr const char* kShareFail = "Fail to share. Please check your setting.";
    static constexpr const char* kSaveFail =
        "Fail to save. This app does not have the access to your photos or videos.";
    static constexpr const char* kTwitterText = "The Pomvale is soooo cool~~~ ";

    void OnClickClose();
    void OnClickDown();
    void OnClickFB();
    void OnClickTwitter();
    void OnClickEmail();
    void OnClickIns();

    const std::shared_ptr<engine::Texture2D>& texture() const { return texture_; }

    static void Messages(engine::MessageTable& t) {
        t.on("OnClickClose", &SharePopUp::OnClickClose);
        t.on("OnClickDown", &SharePopUp::OnClickDown);
        t.on("OnClickFB", &SharePopUp::OnClickFB);
        t.on("OnClickTwitter", &SharePopUp::OnClickTwitter);
        t.on("OnClickEmail", &SharePopUp::OnClickEmail);
        t.on("OnClickIns", &SharePopUp::OnClickIns);
    }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine Open();
    void OnPermission(bool granted);
    void OnShareOk();
    void OnShareFailed();
    void OnSaveOk();
    void OnSaveFailed();
    std::shared_ptr<engine::Texture2D> texture_;
    ShareReplies<SharePopUp> replies_{&SharePopUp::OnShareOk, &SharePopUp::OnShareFailed, &SharePopUp::OnSaveOk, &SharePopUp::OnSaveFailed};
};

// The texts and flash shared with the menu popup.
namespace share_texts {
std::string DownloadLink();
// A white full-screen flash under the object tagged "Canvas" at opacity `alpha`; after
// 0.25 s it fades to 0 in 0.75 s and is destroyed.
void Flash(float alpha);
// Reads `rect` (screen pixels) of the last frame into a new texture of that size
// (24-bit colour, no alpha, no mip maps).
std::shared_ptr<engine::Texture2D> ReadScreen(const engine::Rect& rect);
bool OnDevice();
}  // namespace share_texts
