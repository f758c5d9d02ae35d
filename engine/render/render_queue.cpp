/*
 * Gathers the geometry of one view from the registered draw sources and defines the order in which
 * it is to be drawn. Collect walks a process-wide registry, sets the current tie id on the list
 * and lets the source emit. AddQuad and AddStrip only build indices and pass through Add, which
 * filters invisible items, copies the geometry into shared arrays and stamps the item with its
 * ranges. SortKeyOfItem and DrawsBefore then turn those stamps into an order; the sorting itself
 * is left to the caller.
 */
#include "engine/render/render_queue.h"

#include <algorithm>

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/sorting_layer.h"

namespace engine {

// Compares field by field, and a later field counts only when the earlier ones are equal: layer 1
// with order 9 draws before layer 2 with order 0. Sequence numbers differ within a list, so its
// items have a definite order even under an unstable sort.
bool DrawsBefore(const SortKey& a, const SortKey& b) {
    if (a.layerValue != b.layerValue) return a.layerValue < b.layerValue;
    if (a.order != b.order) return a.order < b.order;
    if (a.distance != b.distance) return a.distance > b.distance;
    if (a.tieId != b.tieId) return a.tieId < b.tieId;
    return a.sequence < b.sequence;
}

SortKey SortKeyOfItem(const DrawItem& item, float cameraZ) {
    return {SortingLayer::GetLayerValueFromID(item.sortingLayerID), item.sortingOrder, item.depth - cameraZ,
            item.tieId, item.sequence};
}

bool DrawsNothing(const DrawItem& item, std::span<const Vertex> vertices) {
    // Stencil work has an effect even at alpha 0, so such items must be kept.
    if (item.stencil != StencilMode::None || !item.colorWrite) return false;
    bool transparent = item.tint.a <= 0.f;
    if (!transparent) {
        transparent = true;
        for (const Vertex& v : vertices)
            if (v.color.a != 0) {
                transparent = false;
                break;
            }
    }
    if (!transparent) return false;
    // Only shaders known to scale the source by its alpha, under a blend that then adds
    // nothing.
    if (const Material* m = item.material.get()) {
        const Shader* sh = m->shader().get();
        if (!sh || (sh->name() != "Sprites/Default" && sh->name() != "UI/Default" && sh->name() != "Sprites/Additive"))
            return false;
        BlendState b = m->blend();
        // At alpha 0 the source term is 0 and the destination factor is 1 - 0 or One, so the pixel
        // keeps its value.
        if (b.src != BlendFactor::SrcAlpha || (b.dst != BlendFactor::OneMinusSrcAlpha && b.dst != BlendFactor::One))
            return false;
    }
    return true;
}

void DrawList::Add(DrawItem item, std::span<const Vertex> vertices, std::span<const uint32_t> indices) {
    if (vertices.empty() || indices.empty()) return;
    if (DrawsNothing(item, vertices)) return;
    const uint32_t n = static_cast<uint32_t>(vertices.size());
    const size_t firstIndex = indices_.size();
    // Indices are filtered straight into the tail of the shared array, sized for the worst case
    // and trimmed below.
    indices_.resize(firstIndex + indices.size());
    uint32_t* dst = indices_.data() + firstIndex;
    size_t kept = 0;
    for (uint32_t i : indices)
        if (i < n) dst[kept++] = i;  // a bad index is dropped, never read out of range
    // Cuts an incomplete last triangle: 7 kept indices become 6.
    kept -= kept % 3;
    indices_.resize(firstIndex + kept);
    // The resize above has already put the array back to its old length, so nothing is left
    // behind.
    if (kept == 0) return;
    DrawItem& d = items_.emplace_back(std::move(item));
    d.tieId = tie_;
    d.sequence = seq_++;
    // Must be read before the vertices are appended. The stored indices stay relative to this
    // start; they are not offset to the shared array.
    d.firstVertex = static_cast<uint32_t>(vertices_.size());
    d.vertexCount = n;
    d.firstIndex = static_cast<uint32_t>(firstIndex);
    d.indexCount = static_cast<uint32_t>(kept);
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
}

void DrawList::AddQuad(const DrawItem& item, const Vertex* v) {
    static const uint32_t idx[6] = {0, 1, 2, 2, 3, 0};
    Add(item, std::span<const Vertex>(v, 4), idx);
}

void DrawList::AddStrip(const DrawItem& item, std::span<const Vertex> vertices) {
    // Also keeps the unsigned size() - 2 below from wrapping around.
    if (vertices.size() < 3) return;
    std::vector<uint32_t> idx;
    idx.reserve((vertices.size() - 2) * 3);
    // Each vertex from the third on closes a triangle: 5 vertices give (0, 1, 2), (1, 2, 3), (2,
    // 3, 4), so 9 indices.
    for (uint32_t i = 0; i + 2 < vertices.size(); ++i) {
        idx.push_back(i);
        idx.push_back(i + 1);
        idx.push_back(i + 2);
    }
    Add(item, vertices, idx);
}

void DrawList::Clear() {
    items_.clear();
    vertices_.clear();
    indices_.clear();
    seq_ = 0;
    tie_ = 0;
}

namespace RenderQueue {
namespace {
struct Entry {
    // Not owned; the shared token beside it can still be read after the owner is gone, which tells
    // whether this pointer may be used.
    DrawSource* source;
    std::shared_ptr<LifeToken> life;
};
std::vector<Entry>& Sources() {
    static std::vector<Entry> s;
    return s;
}
}  // namespace

void Register(const Object& owner, DrawSource& source) {
    auto& s = Sources();
    // Registering again keeps the place in the order and only renews the life token. After
    // Unregister the old entry no longer matches, so the source goes to the end.
    for (auto& e : s)
        if (e.source == &source) {
            e.life = owner.life();
            return;
        }
    s.push_back({&source, owner.life()});
}

// Removal only clears the entry (a source may unregister while others emit); Collect
// drops cleared and dead entries before it starts.
void Unregister(DrawSource& source) {
    for (auto& e : Sources())
        if (e.source == &source) e.source = nullptr;
}

void Collect(DrawList& out, const RenderView& view) {
    auto& s = Sources();
    s.erase(std::remove_if(s.begin(), s.end(),
                           [](const Entry& e) { return !e.source || !e.life || !e.life->alive; }),
            s.end());
    // Indexed, with the size read each round, because Emit may register sources and reallocate the
    // vector. Sources added that way emit in the same pass.
    for (size_t i = 0; i < s.size(); ++i) {
        DrawSource* src = s[i].source;
        // Checked again because an earlier Emit may have unregistered or destroyed this one since
        // the sweep.
        if (!src || !s[i].life->alive) continue;
        out.SetCurrentTie(src->drawTieId());
        // A throwing source does not stop the others; items it added before the throw stay in the
        // list.
        try {
            src->Emit(out, view);
        } catch (const std::exception& ex) {
            Log::Error(std::string("draw: ") + ex.what());
        } catch (...) {
            Log::Error("draw: unknown exception");
        }
    }
}

size_t sourceCount() {
    size_t n = 0;
    for (auto& e : Sources()) n += e.source && e.life && e.life->alive;
    return n;
}

}  // namespace RenderQueue
}  // namespace engine
