/*
 * Draws a skeleton as a stack of flat quads, one per visible slot, and fakes its movement with
 * sine waves. setSkeletonData copies the slot descriptions into run-time slots, which load their
 * pictures on first use. On each Emit the subclass supplies the time and length of its animation,
 * and their ratio drives the bob and turn of the slots.
 */
#include "engine/anim/skeletal_puppet.h"

#include <cmath>

#include "engine/core/core.h"
#include "engine/io/resources.h"
#include "engine/render/render_resources.h"
#include "engine/render/texture.h"

namespace engine {

std::shared_ptr<Sprite> SkeletonSlot::currentSprite() {
    if (displayIndex_ < 0 || displayIndex_ >= displayCount()) return nullptr;
    size_t i = static_cast<size_t>(displayIndex_);
    if (sprites_.size() < info_.displays.size()) {
        sprites_.resize(info_.displays.size());
        tried_.resize(info_.displays.size(), false);
    }
    // A load is tried once per display, so a missing picture is not requested again on every draw.
    if (!sprites_[i] && !tried_[i]) {
        tried_[i] = true;
        if (!info_.displays[i].empty()) sprites_[i] = Resources::Load<Sprite>(info_.displays[i]);
    }
    // The sprite may have been destroyed elsewhere while this slot still holds it; the slot then
    // falls back to its tinted rectangle.
    return IsAlive(sprites_[i]) ? sprites_[i] : nullptr;
}

// Negative indices are ignored, and an index past the end grows the list with empty displays. The
// index shown does not change.
void SkeletonSlot::SetDisplay(int index, std::shared_ptr<Sprite> sprite) {
    if (index < 0) return;
    size_t i = static_cast<size_t>(index);
    if (info_.displays.size() <= i) info_.displays.resize(i + 1);
    sprites_.resize(info_.displays.size());
    tried_.resize(info_.displays.size(), false);
    sprites_[i] = std::move(sprite);
    // Marks the display as settled, so that even a null sprite stays and is not replaced by a load
    // from the old path.
    tried_[i] = true;
}

SkeletalPuppet::SkeletalPuppet(const SkeletalPuppet& o) : Renderer(o), color(o.color), data_(o.data_), slots_(o.slots_) {}

void SkeletalPuppet::setSkeletonData(std::shared_ptr<SkeletonData> data) {
    data_ = std::move(data);
    slots_.clear();
    if (!data_) return;
    for (auto& s : data_->slots()) {
        SkeletonSlot slot;
        // A copy, so a tint or display changed on this slot does not reach other puppets sharing
        // the data.
        slot.info_ = s;
        slot.displayIndex_ = s.displayIndex;
        slots_.push_back(std::move(slot));
    }
}

// The first match wins. The pointer refers into slots_, so it must not be kept across
// setSkeletonData, which rebuilds that list.
SkeletonSlot* SkeletalPuppet::FindSlot(const std::string& name) {
    for (auto& s : slots_)
        if (s.name() == name) return &s;
    return nullptr;
}

// Encloses the corners of the slots at rest, using the sizes in the slot data. Without slots the
// box has zero size and sits at the object's position.
Bounds SkeletalPuppet::bounds() const {
    Mat4 m = transform().localToWorldMatrix();
    Bounds b(transform().position(), Vec3::zero());
    bool first = true;
    for (auto& s : slots_) {
        Vec2 h = s.info().size * 0.5f, o = s.info().offset;
        for (Vec2 c : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}}) {
            Vec3 w = m.MultiplyPoint(Vec3(o.x + c.x, o.y + c.y, 0));
            // The box starts from the first corner, not from the object's position, which may lie
            // outside the slots.
            if (first) b = Bounds(w, Vec3::zero());
            else b.Encapsulate(w);
            first = false;
        }
    }
    return b;
}

void SkeletalPuppet::Emit(DrawList& out, const RenderView& view) {
    if (!isActiveAndEnabled() || slots_.empty() || view.space != DrawSpace::World) return;
    if (view.Culls(gameObject().layer())) return;
    Mat4 m = transform().localToWorldMatrix();
    float len = motionLength();
    float phase = len > 0 ? motionTime() / len : 0.f;
    for (size_t i = 0; i < slots_.size(); ++i) {
        SkeletonSlot& s = slots_[i];
        // A slot without displays passes this test with an index of 0 or more and is drawn as a
        // tinted rectangle.
        if (s.displayIndex() < 0 || (s.displayCount() > 0 && s.displayIndex() >= s.displayCount())) continue;
        auto sprite = s.currentSprite();
        Vec2 size = s.info().size;
        Vec4 uv{0, 0, 1, 1};
        std::shared_ptr<Texture> tex = Texture2D::whiteTexture();
        if (sprite && sprite->texture()) {
            tex = sprite->texture();
            size = sprite->size();
            uv = sprite->uv();
        }
        // The procedural motion: a bob and a small turn about the slot's centre, each
        // slot a little behind the previous one.
        float w = 2 * Mathf::PI * (phase + 0.15f * static_cast<float>(i));
        // Slot i runs 0.15 of a cycle, or 54 degrees, ahead in phase per step. At 0.75 s of a 3 s
        // animation the phase is 0.25, so slot 0 is at the top of its bob, raised by its full
        // swing.
        float sway = len > 0 ? s.info().swing : 0.f;
        Vec2 o = s.info().offset + Vec2{0, sway * std::sin(w)};
        // The turn reaches at most 8 degrees either way.
        float ang = len > 0 ? 8.f * Mathf::Deg2Rad * std::sin(w + 1.f) : 0.f;
        float cs = std::cos(ang), sn = std::sin(ang);
        Vec2 h = size * 0.5f;
        // Turns the corner about the slot's centre, shifts it by the offset and only then applies
        // the object's matrix, so the motion scales and rotates with the object.
        auto corner = [&](float x, float y) {
            return m.MultiplyPoint(Vec3(o.x + x * cs - y * sn, o.y + x * sn + y * cs, 0));
        };
        Color32 c = Color32::From(color * (sprite ? Color::white() : s.info().color));
        Vertex v[4] = {{corner(-h.x, -h.y), {uv.x, uv.y}, c},
                       {corner(h.x, -h.y), {uv.z, uv.y}, c},
                       {corner(h.x, h.y), {uv.z, uv.w}, c},
                       {corner(-h.x, h.y), {uv.x, uv.w}, c}};
        DrawItem item = BaseItem();
        item.texture = tex;
        out.AddQuad(item, v);
    }
    visible_ = true;
}

}  // namespace engine
