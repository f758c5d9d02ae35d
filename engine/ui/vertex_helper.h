// UIVertex and VertexHelper: the mesh a graphic builds in OnPopulateMesh, in the local
// space of its rect transform, and that mesh effects (Shadow, Outline) rewrite.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct UIVertex {
    Vec3 position;
    Color32 color{255, 255, 255, 255};
    Vec2 uv0;
    static UIVertex Make(Vec3 p, Color32 c, Vec2 uv) {
        UIVertex v;
        v.position = p;
        v.color = c;
        v.uv0 = uv;
        return v;
    }
};

class VertexHelper {
public:
    void Clear() {
        verts_.clear();
        indices_.clear();
    }
    int currentVertCount() const { return static_cast<int>(verts_.size()); }
    int currentIndexCount() const { return static_cast<int>(indices_.size()); }
    void AddVert(Vec3 position, Color32 color, Vec2 uv) { verts_.push_back(UIVertex::Make(position, color, uv)); }
    void AddVert(const UIVertex& v) { verts_.push_back(v); }
    void AddTriangle(int a, int b, int c) {
        indices_.push_back(static_cast<uint32_t>(a));
        indices_.push_back(static_cast<uint32_t>(b));
        indices_.push_back(static_cast<uint32_t>(c));
    }
    // Four corners in order (bottom-left, top-left, top-right, bottom-right): two triangles.
    void AddUIVertexQuad(const UIVertex (&quad)[4]) {
        int start = currentVertCount();
        for (const auto& v : quad) AddVert(v);
        AddTriangle(start, start + 1, start + 2);
        AddTriangle(start + 2, start + 3, start);
    }
    void PopulateUIVertex(UIVertex& v, int i) const { v = verts_.at(static_cast<size_t>(i)); }
    void SetUIVertex(const UIVertex& v, int i) { verts_.at(static_cast<size_t>(i)) = v; }
    // The mesh as a triangle list (three vertices per triangle).
    void GetUIVertexStream(std::vector<UIVertex>& stream) const {
        stream.clear();
        for (uint32_t i : indices_) stream.push_back(verts_[i]);
    }
    // Replaces the mesh by a triangle list.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
        Clear();
        for (size_t i = 0; i < stream.size(); ++i) {
            verts_.push_back(stream[i]);
            indices_.push_back(static_cast<uint32_t>(i));
        }
        indices_.resize(indices_.size() / 3 * 3);
    }
    const std::vector<UIVertex>& vertices() const { return verts_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    std::vector<UIVertex>& vertices() { return verts_; }

private:
    std::vector<UIVertex> verts_;
    std::vector<uint32_t> indices_;
};

}  // namespace engine
