// Renderer: base of the components that draw in the world (sprites, meshes, lines).
// It registers itself with the render queue while enabled, carries the sorting layer,
// the order in layer and the materials, and emits its geometry per camera.
//
// SortKeyOf() gives the key the renderer draws with (see render_queue.h for the order);
// queries that pick "the top-most" object under a point compare these keys with
// DrawsBefore(), so they agree with what is on screen.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/render_queue.h"

namespace engine {

class Camera;

class Renderer : public Component, public DrawSource {
public:
    Renderer() = default;
    Renderer(const Renderer& o);
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer() override;

    std::string sortingLayerName() const;
    void setSortingLayerName(const std::string& name);
    int sortingLayerID() const { return sortingLayerID_; }
    void setSortingLayerID(int id) { sortingLayerID_ = id; }
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int o) { sortingOrder_ = o; }

    // The shared material (null: the default material of the renderer kind).
    const std::shared_ptr<Material>& sharedMaterial() const;
    void setSharedMaterial(const std::shared_ptr<Material>& m);
    // An instance of the shared material owned by this renderer, made on first use.
    std::shared_ptr<Material> material();
    void setMaterial(const std::shared_ptr<Material>& m) { setSharedMaterial(m); }
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> ms);

    // World-space bounds of what it draws.
    virtual Bounds bounds() const { return Bounds(transform().position(), Vec3::zero()); }
    // False while nothing drew it in the last frame.
    bool isVisible() const { return visible_; }

    void OnEnable() override;
    void OnDisable() override;
    uint64_t drawTieId() const override { return static_cast<uint64_t>(GetInstanceID()); }

protected:
    // The header every item of this renderer starts from.
    DrawItem BaseItem() const;
    // The material used when none is set.
    virtual std::shared_ptr<Material> DefaultMaterial() const { return Material::DefaultSprite(); }
    mutable bool visible_ = false;

private:
    int sortingLayerID_ = 0;
    int sortingOrder_ = 0;
    std::vector<std::shared_ptr<Material>> materials_;
    bool instanced_ = false;
};

// The draw key of a renderer for `camera` (the main camera when null; distance 0
// from z 0 when there is no camera).
SortKey SortKeyOf(const Renderer& renderer, const Camera* camera = nullptr);

}  // namespace engine
