/*
 * Implements the state shared by world-drawing components: queue registration, sorting fields and
 * materials. Enabling registers the renderer and disabling or destroying it unregisters it.
 * BaseItem turns the state into the header of a draw item, while SortKeyOf builds the matching key
 * without emitting.
 */
#include "engine/render/renderer.h"

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_layer.h"

namespace engine {

// The copy is not registered here; that happens in its own OnEnable.
Renderer::Renderer(const Renderer& o)
    : Component(o), DrawSource(o), sortingLayerID_(o.sortingLayerID_), sortingOrder_(o.sortingOrder_),
      materials_(o.materials_) {
    // A clone with an instance material gets its own instance.
    if (o.instanced_ && !materials_.empty() && materials_[0]) {
        materials_[0] = Material::Copy(*materials_[0]);
        instanced_ = true;
    }
}

// The queue holds a raw pointer to this object, so it must be cleared before the memory goes.
Renderer::~Renderer() { RenderQueue::Unregister(*this); }

std::string Renderer::sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID_); }
void Renderer::setSortingLayerName(const std::string& name) { sortingLayerID_ = SortingLayer::NameToID(name); }

const std::shared_ptr<Material>& Renderer::sharedMaterial() const {
    // The function returns a reference, so the empty case needs a null pointer that outlives the
    // call.
    static const std::shared_ptr<Material> none;
    return materials_.empty() ? none : materials_[0];
}

void Renderer::setSharedMaterial(const std::shared_ptr<Material>& m) {
    if (materials_.empty()) materials_.push_back(m);
    else materials_[0] = m;
    // The new material is shared again, so the next material() call copies it instead of handing
    // it out for editing.
    instanced_ = false;
}

std::shared_ptr<Material> Renderer::material() {
    // Copies only slot 0, once; later calls return the same instance until a shared material is
    // set.
    if (!instanced_) {
        auto base = sharedMaterial();
        if (!IsAlive(base)) base = DefaultMaterial();
        auto inst = Material::Copy(*base);
        if (materials_.empty()) materials_.push_back(inst);
        else materials_[0] = inst;
        instanced_ = true;
    }
    return materials_[0];
}

void Renderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> ms) {
    materials_ = std::move(ms);
    instanced_ = false;
}

void Renderer::OnEnable() { RenderQueue::Register(*this, *this); }
void Renderer::OnDisable() { RenderQueue::Unregister(*this); }

DrawItem Renderer::BaseItem() const {
    DrawItem d;
    // A destroyed material can still be held by pointer, hence the liveness test rather than a
    // null test.
    d.material = IsAlive(sharedMaterial()) ? sharedMaterial() : DefaultMaterial();
    d.sortingLayerID = sortingLayerID_;
    d.sortingOrder = sortingOrder_;
    d.objectLayer = gameObject().layer();
    d.depth = transform().position().z;
    return d;
}

SortKey SortKeyOf(const Renderer& r, const Camera* camera) {
    if (!camera) camera = Camera::main();
    float camZ = camera ? camera->transform().position().z : 0.f;
    SortKey k;
    k.layerValue = SortingLayer::GetLayerValueFromID(r.sortingLayerID());
    k.order = r.sortingOrder();
    // Same formula as SortKeyOfItem: a renderer at z 5 seen from a camera at z -10 has distance
    // 15.
    k.distance = r.transform().position().z - camZ;
    k.tieId = r.drawTieId();
    // The key stands for the whole renderer, not for one of its items.
    k.sequence = 0;
    return k;
}

}  // namespace engine
