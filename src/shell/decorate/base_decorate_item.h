// BaseDecorateItem: the object decorated in the decorate popup. It knows where the
// stickers go, the canvas the pen draws on, the background and pattern pictures, and
// optionally two slots of its skeletal picture that show the background colour and the
// pattern by their display index.
#pragma once
#include <string>

#include "engine/anim/skeletal_puppet.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"
#include "src/tools/paint/render_texture_painter.h"

// A slot of a skeletal picture, by its puppet and name (slots live inside the puppet).
struct SkeletonSlotRef {
    engine::Ref<engine::SkeletalPuppet> puppet;
    std::string name;
    engine::SkeletonSlot* get() const { return puppet ? puppet->FindSlot(name) : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
};

class BaseDecorateItem : public engine::Component {
public:
    engine::Ref<engine::SceneObject> stickerContainer;  // child "StickerContainer"
    engine::Ref<RenderTexturePainter> mainPaint;        // the first paint canvas below
    engine::Ref<engine::SpriteRenderer> baseDisplay;    // child "BaseDisplay"
    engine::Ref<engine::SpriteRenderer> pattern;        // child "Pattern"
    SkeletonSlotRef colorSlot;                          // set in the scene, may be empty
    SkeletonSlotRef patternSlot;                        // set in the scene, may be empty

    void Awake() override;
};
