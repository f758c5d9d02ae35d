// Mesh: vertices, texture coordinates, colours and triangles, in local space.
// MeshFilter holds the mesh of an object; MeshRenderer draws it with its material
// (the material's "_MainTex" is the texture), sorted like every renderer.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/asset.h"
#include "engine/render/renderer.h"

namespace engine {

class Mesh : public Asset {
public:
    static std::shared_ptr<Mesh> Create(const std::string& name = "");

    std::vector<Vec3> vertices;
    std::vector<Vec2> uv;          // missing entries read (0, 0)
    std::vector<Color32> colors;   // missing entries read white
    std::vector<int> triangles;    // three indices per triangle; bad indices are skipped
    std::vector<Vec3> normals;

    void Clear();
    Bounds bounds() const { return bounds_; }
    void setBounds(const Bounds& b) { bounds_ = b; }
    void RecalculateBounds();
    // Flat meshes: every normal faces the viewer (-z).
    void RecalculateNormals();
    int vertexCount() const { return static_cast<int>(vertices.size()); }
    // Colours set from float colours.
    void SetColors(const std::vector<Color>& cs);

protected:
    void Release() override { Clear(); }

private:
    Mesh() = default;
    Bounds bounds_;
};

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> sharedMesh;
    // The mesh, made empty on first use when there is none.
    std::shared_ptr<Mesh> mesh();
    void setMesh(std::shared_ptr<Mesh> m) { sharedMesh = std::move(m); }
};

class MeshRenderer : public Renderer {
public:
    Bounds bounds() const override;
    void Emit(DrawList& out, const RenderView& view) override;
    // Extra tint multiplied into the mesh colours.
    Color color = Color::white();
};

}  // namespace engine
