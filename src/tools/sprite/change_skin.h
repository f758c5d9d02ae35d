// ChangeSkin: swaps pictures at run time. Its loaders are routines the caller runs on
// one of its own components:
//     StartCoroutine(ChangeSkin::LoadTexture(ChangeSkin::ResourceType::StreamingAssets, "delete.png", image, cb));
// Pictures come from the packaged resources (path without extension) or the app asset
// folder (relative path; some operations add ".png"), and become whole-texture sprites
// with the pivot at the centre and 100 pixels per unit.
//
// A file that cannot be read (missing, not a picture) is logged and leaves its target
// as it was; callbacks still run.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/texture.h"
#include "engine/anim/skeletal_puppet.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "src/tools/paint/render_texture_painter.h"
#include "src/tools/paint/scribble_tool.h"


class ChangeSkin {
public:
    enum class ResourceType { Resources = 0, StreamingAssets = 1 };

    struct SingletonHolder {
        static ChangeSkin& Instance() {
            static ChangeSkin instance;
            return instance;
        }
    };
    static ChangeSkin& GetInstance() { return SingletonHolder::Instance(); }

    // The picture onto a UI image (sized to the picture) or a sprite renderer. From the
    // asset folder the sprite and texture the target showed before are destroyed, so
    // repeated loads do not pile up textures.
    static engine::Routine LoadTexture(ResourceType type, std::string url, engine::Ref<engine::UIImage> image,
                                       std::function<void()> callBack);
    static engine::Routine LoadTexture(ResourceType type, std::string url, engine::Ref<engine::SpriteRenderer> renderer,
                                       std::function<void()> callBack);
    // The asset-folder picture at `url` (no extension added) onto the renderer.
    static engine::Routine LoadSprite(std::string url, engine::Ref<engine::SpriteRenderer> renderer);

    // url + ".png" (clamped) as the painter's source and the scribble tool's sourceTex.
    engine::Routine ChangeSourceTex(std::string url, engine::Ref<RenderTexturePainter> rtp,
                                    engine::Ref<ScribbleTool> st);
    // Each url in turn onto every painter and tool: they end with the last one's picture.
    engine::Routine ChangeSourceTexs(std::vector<std::string> url, std::vector<engine::Ref<RenderTexturePainter>> rtps,
                                     std::vector<engine::Ref<ScribbleTool>> sts);
    void ChangeCanvas(RenderTexturePainter& rtp, int weith, int height);
    engine::Routine ChangeSpriteRender(std::string url, engine::Ref<engine::SpriteRenderer> renderer);
    engine::Routine ChangeSpriteRenderSP(std::string url, engine::Ref<engine::UIImage> image);
    // The number after the last "_" of the object's name picks the picture: frame
    // display number - 1, skeleton slot display number. A name without one is logged
    // and changes nothing.
    void ChangePicWithIcon(const engine::SceneObject& go, engine::SkeletonSlot& slot);
    template <class Frames>
        requires requires(Frames f) { f.displayIndex; }
    void ChangePicWithIcon(const engine::SceneObject& go, Frames& frames) {
        if (auto n = IconNumber(go)) frames.displayIndex = *n - 1;
    }
    // Switches the tool's dragging off, fills and resets the painter, then calls back.
    void PaintOver(ScribbleTool& tool, RenderTexturePainter& rtp, std::function<void()> callBack);

    // The number after the last "_" of the object's name; logged and empty without one.
    static std::optional<int> IconNumber(const engine::SceneObject& go);

private:
    ChangeSkin() = default;
    // The asset-folder texture at the full `url`, clamped; null (logged) when unreadable.
    static engine::Routine FetchClamped(std::string url, std::shared_ptr<std::shared_ptr<engine::Texture2D>> out);
};
