// SkeletalPuppet: the drawing shared by the two skeletal animation stand-ins. Each slot
// of the skeleton data is one sprite (its current display) drawn at the slot's offset
// in the object's space, in slot order (later slots on top), and swaying a little while
// an animation plays, so that a child sees the character move.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/skeleton_data.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

// A slot at run time: which display it shows (-1: none).
class SkeletonSlot {
public:
    const std::string& name() const { return info_.name; }
    int displayIndex() const { return displayIndex_; }
    // Out-of-range indices other than -1 are kept but show nothing.
    void setDisplayIndex(int i) { displayIndex_ = i; }
    // Tint of a slot drawn without a picture; kept for every slot.
    Color color() const { return info_.color; }
    void setColor(Color c) { info_.color = c; }
    int displayCount() const { return static_cast<int>(info_.displays.size()); }
    const SkeletonSlotInfo& info() const { return info_; }
    // The picture shown now (null: a tinted rectangle, or nothing when the index is -1).
    std::shared_ptr<Sprite> currentSprite();
    // Replaces a display's picture (e.g. a picture read from the app asset folder).
    void SetDisplay(int index, std::shared_ptr<Sprite> sprite);

private:
    friend class SkeletalPuppet;
    SkeletonSlotInfo info_;
    int displayIndex_ = 0;
    std::vector<std::shared_ptr<Sprite>> sprites_;
    std::vector<bool> tried_;
};

class SkeletalPuppet : public Renderer {
public:
    SkeletalPuppet() = default;
    SkeletalPuppet(const SkeletalPuppet& o);
    Color color = Color::white();

    const std::shared_ptr<SkeletonData>& skeletonData() const { return data_; }
    // Sets the data and rebuilds the slots (their display indices start from the data).
    void setSkeletonData(std::shared_ptr<SkeletonData> data);
    std::vector<SkeletonSlot>& slots() { return slots_; }
    // Null when there is no slot of that name.
    SkeletonSlot* FindSlot(const std::string& name);

    Bounds bounds() const override;
    void Emit(DrawList& out, const RenderView& view) override;

protected:
    // Seconds into the animation shown now and its length (0: at rest).
    virtual float motionTime() const = 0;
    virtual float motionLength() const = 0;

private:
    std::shared_ptr<SkeletonData> data_;
    std::vector<SkeletonSlot> slots_;
};

}  // namespace engine
