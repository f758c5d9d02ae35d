/*
 * Shows a sprite from the list on whichever targets the object has. A write to displayIndex is
 * noticed in Update, where it differs from m_currentDisplayIndex, and every change of picture goes
 * through Show.
 */
#include "src/ui/widgets/display_sprite_frames.h"

#include "engine/core/core.h"

void DisplaySpriteFrames::FindTargets() {
    if (!displayRender) displayRender = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
    if (!displayImage) displayImage = engine::Ref<engine::UIImage>(GetComponent<engine::UIImage>());
}

void DisplaySpriteFrames::Start() {
    FindTargets();
    // Leaves displayIndex alone: if the scene set it to 2, the next Update sees 2 against 0 and
    // shows that sprite.
    Show(0);
}

void DisplaySpriteFrames::Update() {
    if (m_currentDisplayIndex != displayIndex) {
        m_currentDisplayIndex = displayIndex;
        Show(displayIndex);
    }
    FindTargets();
}

void DisplaySpriteFrames::Show(int index) {
    // An empty list changes neither the targets nor the indices.
    if (displaySpriteList.empty()) return;
    if (index < 0 || index >= static_cast<int>(displaySpriteList.size())) {
        if (auto* r = displayRender.get()) r->sprite = nullptr;
        if (auto* img = displayImage.get()) img->setSprite(nullptr);
        // Both become -1, so Update sees no difference and doesn't clear again each frame. With
        // three sprites, index 3 ends up here.
        m_currentDisplayIndex = displayIndex = -1;
        return;
    }
    const auto& s = displaySpriteList[static_cast<size_t>(index)];
    if (auto* r = displayRender.get()) r->sprite = s;
    if (auto* img = displayImage.get()) {
        img->setSprite(s);
        img->SetNativeSize();
    }
    m_currentDisplayIndex = index;
}
