/*
 * A coroutine prepares the display, waits for the end of the frame, renders the camera through the
 * shared capture helper and hands one texture to both the picture and the painter. If the camera,
 * the canvas or the capture fails, it stops before anything is handed out.
 */
#include "src/tools/capture/captrue.h"

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "src/tools/capture/screen_capture_rect.h"
#include "src/tools/paint/render_texture_painter.h"

engine::Routine Captrue::TakePhoto() {
    m_rect = {0, 0, 768, 1136};
    if (engine::RawImage* p = pic.get()) {
        if (auto* fit = p->GetComponent<engine::AspectRatioFitter>()) fit->setAspectRatio(0);
        if (auto* rt = p->GetComponent<engine::RectTransform>()) rt->setSizeDelta({768, 1136});
    }
    float plane = canvas ? canvas->planeDistance() : 0.f;
    co_await engine::WaitEndOfFrame();

    // Resolved only after the wait, since the objects may have been destroyed in the meantime.
    engine::Camera* cam = captruCamers.get();
    engine::Canvas* cv = canvas.get();
    if (!cam || !cv) {
        engine::Log::Warning("Captrue: no camera or canvas to photograph");
        co_return;
    }
    engine::Vec2 size = cv->GetComponent<engine::RectTransform>()
                            ? cv->GetComponent<engine::RectTransform>()->rect().size()
                            : engine::Vec2{768, 1136};
    int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    // The target has the canvas's size, while m_rect selects the part that is read from it.
    texture_ = capture_detail::RenderAndRead(*cam, w, h, m_rect, 24);
    if (!texture_) co_return;
    if (engine::RawImage* p = pic.get()) p->setTexture(texture_);
    if (engine::SceneObject* eat = eatPic.get()) {
        eat->SetActive(true);
        if (auto* painter = eat->GetComponent<RenderTexturePainter>()) {
            // The painter is given the whole canvas's size, not that of the photograph.
            painter->setCanvasHeight(h);
            painter->setCanvasWidth(w);
            painter->setSourceTexture(texture_);
        }
    }
    cv->setPlaneDistance(plane);
    if (engine::RectTransform* r = photoIn.get()) r->setSizeDelta(r->sizeDelta() + engine::Vec2{768, 1136});
    co_await engine::WaitSeconds(0.1f);
}

void Captrue::OnDestroy() {
    // The picture and the painter share this texture, so neither can use it after this point.
    if (texture_) texture_->Destroy();
    texture_.reset();
    m_bytes.clear();
    m_bytes.shrink_to_fit();
}
