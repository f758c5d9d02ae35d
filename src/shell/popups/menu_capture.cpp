/*
 * Moves the chosen objects onto one layer, renders only that layer through a temporary camera into
 * an off-screen target, copies the pixels into a texture and puts the layers back. Capture does
 * all this in one call without waiting, so no later frame is drawn with the borrowed layers. The
 * caller has to destroy the returned texture.
 */
#include "src/shell/popups/menu_capture.h"

#include <utility>

#include "engine/core/core.h"
#include "engine/core/layers.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"

namespace menu_capture {

namespace {
void Collect(engine::Transform& t, std::vector<std::pair<engine::SceneObject*, int>>& out) {
    out.emplace_back(&t.gameObject(), t.gameObject().layer());
    for (int i = 0; i < t.childCount(); ++i) Collect(*t.GetChild(i), out);
}
}  // namespace

std::shared_ptr<engine::Texture2D> Capture(const std::vector<engine::Ref<engine::Transform>>& targets) {
    std::vector<std::pair<engine::SceneObject*, int>> layers;
    // Collecting ends before the first layer changes, so an object reached twice, say as a target
    // and as another target's child, records its original layer both times.
    for (const auto& t : targets)
        if (engine::Transform* tr = t.get()) Collect(*tr, layers);
    if (layers.empty()) return nullptr;
    const int shot = engine::LayerMask::NameToLayer("ScreenShot");
    for (auto& [obj, layer] : layers) obj->setLayer(shot);

    int w = engine::Screen::width(), h = engine::Screen::height();
    auto target = engine::RenderTexture::Create(w, h, 0, "menu capture");
    engine::SceneObject& camObj = engine::SceneObject::Create("__captureCamera");
    engine::Camera& cam = camObj.AddComponent<engine::Camera>();
    if (engine::Camera* main = engine::Camera::main()) {
        camObj.transform().setPosition(main->transform().position());
        cam.orthographicSize = main->orthographicSize;
    }
    cam.cullingMask = engine::LayerMask::GetMask({"ScreenShot"});
    cam.clearFlags = engine::CameraClearFlags::SolidColor;
    cam.backgroundColor = {1, 1, 1, 0};
    cam.targetTexture = target;
    cam.Render();

    // ReadPixels copies from the active render target, so the capture is made active for the copy
    // and the former target is put back.
    auto previous = engine::RenderTexture::active();
    engine::RenderTexture::SetActive(target);
    auto tex = engine::Texture2D::Create(w, h, "menu picture");
    tex->ReadPixels(engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), 0, 0);
    tex->Apply(false);
    engine::RenderTexture::SetActive(previous);

    // The camera lets go of the target before either is destroyed.
    cam.targetTexture.reset();
    engine::DestroyImmediate(&camObj);
    target->Destroy();
    for (auto& [obj, layer] : layers) obj->setLayer(layer);
    return tex;
}

}  // namespace menu_capture
