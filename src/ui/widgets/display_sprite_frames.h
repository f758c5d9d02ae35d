// DisplaySpriteFrames: shows one sprite of `displaySpriteList` on the sprite renderer
// and/or the UI image of its object (the image takes the sprite's native size). Write
// `displayIndex` to switch (next frame); an index outside the list shows nothing and
// reads back -1.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"

class DisplaySpriteFrames : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::Sprite>> displaySpriteList;
    int displayIndex = 0;
    int m_currentDisplayIndex = 0;
    engine::Ref<engine::SpriteRenderer> displayRender;
    engine::Ref<engine::UIImage> displayImage;

    void Start() override;
    void Update() override;
    // Shows `displayIndex` again (after the list was replaced, for example).
    void RefreshDisplay() { Show(displayIndex); }

private:
    void Show(int index);
    void FindTargets();
};
