// Draw submission: how anything visible (sprites, meshes, lines, UI graphics, particles)
// hands geometry to the renderer.
//
// Each frame, for every enabled camera (lowest depth first) and then once for the
// screen overlay pass, the renderer asks every registered DrawSource to Emit its
// geometry for that view into a DrawList. The list is then sorted and drawn in batches.
//
// Draw order within one view (first drawn = underneath):
//   1. sorting layer, by its position in SortingLayer::layers() (lower first)
//   2. order in layer (lower first)
//   3. distance to the camera along its view axis (farther first; the camera looks
//      toward +z, so larger z is farther)
//   4. stable tie-break: the source's tie id (renderers use their instance id, so an
//      object created later draws on top), then submission order within the source.
// DrawsBefore() is this order; physics "top-most" queries use SortKeyOf() (renderer.h)
// with it so that what a tap hits is what the child sees on top.
//
// Batching: consecutive items (after sorting) with the same texture, material, clip,
// stencil and blend go in one draw call.
//
// Geometry is in world units for the World space (transformed by the camera), or in
// screen pixels ((0, 0) lower-left of the screen) for the Screen space, which is drawn
// after all cameras, over everything (overlay canvases).
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Texture;
class Material;
class Camera;

struct Vertex {
    Vec3 position;
    Vec2 uv;
    Color32 color{255, 255, 255, 255};
};

enum class DrawSpace : uint8_t { World, Screen };

// Stencil use of an item (UI masks): Increment / Decrement write where the stencil
// equals ref (Increment) or ref (Decrement), drawing no colour when `maskShowsGraphic`
// is false; Equal draws only where the stencil equals ref.
enum class StencilMode : uint8_t { None, Increment, Decrement, Equal };

struct DrawItem {
    std::shared_ptr<Texture> texture;    // null or destroyed: white
    std::shared_ptr<Material> material;  // null or destroyed: the default material of the space
    Color tint = Color::white();         // multiplies the vertex colours (alpha fades)
    int sortingLayerID = 0;
    int sortingOrder = 0;
    int objectLayer = 0;     // 0..31; a camera draws it when its culling mask has the bit
    float depth = 0.f;       // world z used for the distance to the camera
    bool clip = false;       // draw only inside clipRect (world units, or pixels in Screen)
    Rect clipRect;
    StencilMode stencil = StencilMode::None;
    uint8_t stencilRef = 0;
    bool colorWrite = true;  // false: only the stencil is written
    // Filled by DrawList::Add.
    uint64_t tieId = 0;
    uint32_t sequence = 0;
    uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
};

struct SortKey {
    int layerValue = 0;  // position of the sorting layer
    int order = 0;
    float distance = 0.f;
    uint64_t tieId = 0;
    uint32_t sequence = 0;
};
// True when `a` is drawn before (under) `b`.
bool DrawsBefore(const SortKey& a, const SortKey& b);
SortKey SortKeyOfItem(const DrawItem& item, float cameraZ);

// What a source is drawing for.
struct RenderView {
    DrawSpace space = DrawSpace::World;
    const Camera* camera = nullptr;  // null in the Screen pass; valid during Emit only
    uint32_t cullingMask = 0xFFFFFFFFu;
    Rect worldRect;                  // visible rectangle in world units (World) or pixels (Screen)
    float cameraZ = 0.f;
    int pixelWidth = 0, pixelHeight = 0;
    bool Culls(int objectLayer) const { return !LayerMask(cullingMask).Contains(objectLayer); }
    // True when a world box is outside the view (cheap culling for sources).
    bool OutsideView(Vec2 min, Vec2 max) const {
        return max.x < worldRect.x || min.x > worldRect.xMax() || max.y < worldRect.y || min.y > worldRect.yMax();
    }
};

// True when drawing the item would change no pixel: fully transparent (tint or every
// vertex at alpha 0) under a blend that scales the source by its alpha,
// with no stencil work. Such items (hit areas, faded-out pictures) never reach the driver.
bool DrawsNothing(const DrawItem& item, std::span<const Vertex> vertices);

class DrawList {
public:
    // Appends an item; `indices` index into `vertices` (triangles). The item's geometry
    // fields and sequence are filled here; tieId comes from the current source. An item
    // that draws nothing (DrawsNothing) is dropped.
    void Add(DrawItem item, std::span<const Vertex> vertices, std::span<const uint32_t> indices);
    // A quad of four vertices as triangles (0, 1, 2) and (2, 3, 0).
    void AddQuad(const DrawItem& item, const Vertex* fourVertices);
    // A triangle strip (converted to triangles).
    void AddStrip(const DrawItem& item, std::span<const Vertex> vertices);
    void Clear();
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const std::vector<DrawItem>& items() const { return items_; }
    std::vector<DrawItem>& items() { return items_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    // Set by the renderer before each source emits.
    void SetCurrentTie(uint64_t tieId) { tie_ = tieId; }

private:
    std::vector<DrawItem> items_;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    uint64_t tie_ = 0;
    uint32_t seq_ = 0;
};

// Anything that draws. Register it (usually in OnEnable) with the object that owns it;
// the registry forgets a source whose owner is destroyed even without Unregister.
class DrawSource {
public:
    virtual ~DrawSource() = default;
    virtual void Emit(DrawList& out, const RenderView& view) = 0;
    // Tie-break id of its items (renderers: their instance id).
    virtual uint64_t drawTieId() const { return 0; }
};

namespace RenderQueue {
void Register(const Object& owner, DrawSource& source);
void Unregister(DrawSource& source);
// Every live registered source emits for `view` into `out` (sources in registration order).
void Collect(DrawList& out, const RenderView& view);
size_t sourceCount();
}  // namespace RenderQueue

}  // namespace engine
