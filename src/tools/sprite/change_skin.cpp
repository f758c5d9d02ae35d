/*
 * Loads pictures in coroutines and puts them on images, sprite renderers, painters and scribble
 * tools. Each loader waits for SpriteLoader to fill a shared texture slot, then checks both the
 * slot and the target before changing anything. The two LoadTexture overloads also share a list of
 * the sprites they decoded, which decides what may be destroyed when a picture is replaced. The
 * remaining methods pick a skeleton slot's picture from an object's name, resize a canvas or
 * finish a painting.
 */
#include "src/tools/sprite/change_skin.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "engine/anim/skeletal_puppet.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "src/core/sprite_loader.h"
#include "src/tools/paint/render_texture_painter.h"
#include "src/tools/paint/scribble_tool.h"

namespace {

using TexOut = std::shared_ptr<std::shared_ptr<engine::Texture2D>>;

// Sprites this service made from pictures decoded at run time (asset-folder files). Only
// these are destroyed when replaced: a packaged picture is shared through the resource
// cache and other objects may show it too.
std::vector<std::weak_ptr<engine::Sprite>>& Decoded() {
    // Weak entries keep the list from holding a sprite alive after its last user lets go of it.
    static std::vector<std::weak_ptr<engine::Sprite>> list;
    return list;
}

std::shared_ptr<engine::Sprite> RememberDecoded(std::shared_ptr<engine::Sprite> s) {
    auto& list = Decoded();
    // Expired entries are dropped on each addition, so the list does not grow with every picture
    // ever loaded.
    std::erase_if(list, [](const std::weak_ptr<engine::Sprite>& w) { return w.expired(); });
    if (s) list.push_back(s);
    return s;
}

// Destroys the sprite a target shows and its texture, when this service decoded them.
void DestroyShown(const std::shared_ptr<engine::Sprite>& shown) {
    if (!shown) return;
    auto& list = Decoded();
    auto it = std::find_if(list.begin(), list.end(), [&](const std::weak_ptr<engine::Sprite>& w) {
        return w.lock() == shown;
    });
    // A sprite that is not listed was not recorded by LoadTexture and may be in use elsewhere, so
    // it is left alone.
    if (it == list.end()) return;
    list.erase(it);
    // The texture is reached through the sprite, so it is destroyed first.
    if (auto tex = shown->texture()) tex->Destroy();
    shown->Destroy();
}

}  // namespace

engine::Routine ChangeSkin::FetchClamped(std::string url, TexOut out) {
    // The loader needs a validity flag; this one stays true, so nothing here cancels the load.
    auto valid = std::make_shared<bool>(true);
    co_await SpriteLoader::LoadPicture(SpriteLoader::ResourceType::StreamingAssets, url, out, valid);
    if (*out) (*out)->setWrapMode(engine::TextureWrapMode::Clamp);
}

// The parameters are taken by value because the coroutine goes on using them after the caller's
// statement has ended.
engine::Routine ChangeSkin::LoadTexture(ResourceType type, std::string url, engine::Ref<engine::UIImage> image,
                                        std::function<void()> callBack) {
    auto tex = std::make_shared<std::shared_ptr<engine::Texture2D>>();
    auto valid = std::make_shared<bool>(true);
    co_await SpriteLoader::LoadPicture(static_cast<SpriteLoader::ResourceType>(type), url, tex, valid);
    // The image is tested only after the wait, since it may have been destroyed while the picture
    // was loading.
    if (*tex && image) {
        auto made = SpriteLoader::WholeSprite(*tex);
        if (type == ResourceType::StreamingAssets) {
            // The old sprite is looked up before setSprite replaces it. It is destroyed only once
            // the new texture has arrived, so a failed load keeps the old picture.
            DestroyShown(image->sprite());
            RememberDecoded(made);
        }
        image->setSprite(made);
        image->SetNativeSize();
    } else if (type == ResourceType::StreamingAssets && !*tex) {
        engine::Log::Warning("-----icon erro");
    }
    // Runs after success and failure alike, so a caller cannot take it as proof that the picture
    // changed.
    if (callBack) callBack();
}

// Works like the image overload, but assigns the renderer's sprite directly and does no resizing.
engine::Routine ChangeSkin::LoadTexture(ResourceType type, std::string url,
                                        engine::Ref<engine::SpriteRenderer> renderer, std::function<void()> callBack) {
    auto tex = std::make_shared<std::shared_ptr<engine::Texture2D>>();
    auto valid = std::make_shared<bool>(true);
    co_await SpriteLoader::LoadPicture(static_cast<SpriteLoader::ResourceType>(type), url, tex, valid);
    if (*tex && renderer) {
        auto made = SpriteLoader::WholeSprite(*tex);
        if (type == ResourceType::StreamingAssets) {
            DestroyShown(renderer->sprite);
            RememberDecoded(made);
        }
        renderer->sprite = made;
    } else if (type == ResourceType::StreamingAssets && !*tex) {
        engine::Log::Warning("-----icon erro");
    }
    if (callBack) callBack();
}

engine::Routine ChangeSkin::LoadSprite(std::string url, engine::Ref<engine::SpriteRenderer> renderer) {
    auto tex = std::make_shared<std::shared_ptr<engine::Texture2D>>();
    auto valid = std::make_shared<bool>(true);
    co_await SpriteLoader::LoadPicture(SpriteLoader::ResourceType::StreamingAssets, url, tex, valid);
    // This sprite is not entered in the decoded list, so a later LoadTexture onto the same
    // renderer replaces it without destroying it.
    if (*tex && renderer) renderer->sprite = SpriteLoader::WholeSprite(*tex);
}

engine::Routine ChangeSkin::ChangeSourceTex(std::string url, engine::Ref<RenderTexturePainter> rtp,
                                            engine::Ref<ScribbleTool> st) {
    auto tex = std::make_shared<std::shared_ptr<engine::Texture2D>>();
    co_await FetchClamped(url + ".png", tex);
    // On failure both the painter and the tool keep their current texture.
    if (!*tex) co_return;
    if (rtp) rtp->setSourceTexture(*tex);
    if (st) st->sourceTex = *tex;
}

engine::Routine ChangeSkin::ChangeSourceTexs(std::vector<std::string> url,
                                             std::vector<engine::Ref<RenderTexturePainter>> rtps,
                                             std::vector<engine::Ref<ScribbleTool>> sts) {
    // The loads run one after another, so the order of the list decides which picture stays. The
    // reference u remains valid across the wait because the coroutine owns its copy of the vector.
    for (const std::string& u : url) {
        auto tex = std::make_shared<std::shared_ptr<engine::Texture2D>>();
        co_await FetchClamped(u + ".png", tex);
        // An unreadable picture is skipped; if the last one fails, the targets keep the last one
        // that loaded.
        if (!*tex) continue;
        for (auto& p : rtps)
            if (p) p->setSourceTexture(*tex);
        for (auto& s : sts)
            if (s) s->sourceTex = *tex;
    }
}

void ChangeSkin::ChangeCanvas(RenderTexturePainter& rtp, int weith, int height) {
    rtp.setCanvasWidth(weith);
    rtp.setCanvasHeight(height);
}

engine::Routine ChangeSkin::ChangeSpriteRender(std::string url, engine::Ref<engine::SpriteRenderer> renderer) {
    auto tex = std::make_shared<std::shared_ptr<engine::Texture2D>>();
    co_await FetchClamped(url + ".png", tex);
    if (*tex && renderer) renderer->sprite = SpriteLoader::WholeSprite(*tex);
}

engine::Routine ChangeSkin::ChangeSpriteRenderSP(std::string url, engine::Ref<engine::UIImage> image) {
    engine::Log::Info(url + ".png");
    if (image) {
        // The load runs as a separate coroutine on the image, and this routine waits only for the
        // end of the frame. Its end therefore does not mean that the picture is already showing.
        image->StartCoroutine(
            SpriteLoader::LoadTexture(SpriteLoader::ResourceType::StreamingAssets, url + ".png", image, nullptr));
    }
    co_await engine::WaitEndOfFrame();
}

std::optional<int> ChangeSkin::IconNumber(const engine::SceneObject& go) {
    const std::string& name = go.name();
    size_t us = name.rfind('_');
    int n = 0;
    if (us != std::string::npos) {
        const char* b = name.data() + us + 1;
        const char* e = name.data() + name.size();
        auto [p, ec] = std::from_chars(b, e, n);
        // The digits must reach the end of the name: "icon_12" gives 12, while "icon_", "icon_3a"
        // and a number too large for int fall through to the warning.
        if (ec == std::errc() && p == e) return n;
    }
    engine::Log::Warning("ChangeSkin: no icon number in the name \"" + name + "\"");
    return std::nullopt;
}

void ChangeSkin::ChangePicWithIcon(const engine::SceneObject& go, engine::SkeletonSlot& slot) {
    // The number is used unchanged here, so "icon_3" sets display index 3, whereas the frames
    // overload would set 2.
    if (auto n = IconNumber(go)) slot.setDisplayIndex(*n);
}

void ChangeSkin::PaintOver(ScribbleTool& tool, RenderTexturePainter& rtp, std::function<void()> callBack) {
    // Dragging goes off before the canvas is filled and reset, and the callback comes last, so it
    // sees the finished state.
    tool.SetDragEnable(false);
    rtp.FillCanvas();
    rtp.ResetCanvas();
    if (callBack) callBack();
}
