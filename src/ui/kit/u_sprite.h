// USprite (world, mesh renderer) and USpritePGUI (UI graphic) draw a sprite as a
// four-corner quad of their own that can be sheared and given a cheap perspective tilt
// (SkewedQuadSettings). The late update compares wanted and applied values and rebuilds
// only what changed.
#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "src/ui/kit/skewed_quad_settings.h"

class USprite : public engine::Component, public SkewedQuadSettings {
public:
    std::shared_ptr<engine::Sprite> m_Sprite;
    std::string m_SortingLayerName = "Default";
    int m_SortingOrder = 0;
    engine::Color m_Color = engine::Color::white();
    std::shared_ptr<engine::Material> m_Material;

    const std::shared_ptr<engine::Sprite>& sprite() const { return m_Sprite; }
    void setSprite(std::shared_ptr<engine::Sprite> s);
    engine::Color color() const { return m_Color; }
    void setColor(engine::Color c);
    const std::shared_ptr<engine::Material>& material() const { return m_Material; }
    void setMaterial(std::shared_ptr<engine::Material> m);
    const std::string& sortingLayerName() const { return m_SortingLayerName; }
    void setSortingLayerName(const std::string& n);
    int sortingOrder() const { return m_SortingOrder; }
    void setSortingOrder(int o);
    engine::MeshRenderer* meshRenderer();
    engine::MeshFilter* meshFilter();
    // The sprite rectangle's pixel size, (0, 0) without a sprite.
    engine::Vec2 size() const;
    const std::shared_ptr<engine::Mesh>& mesh() const { return m_Mesh; }

    void UpdateMeshAndUV();
    void UpdateVertex();
    void UpdateVertexColor();
    void Start() override;
    void LateUpdate() override;

private:
    std::shared_ptr<engine::Sprite> __Sprite;
    engine::Color __color = engine::Color::white();
    engine::Ref<engine::MeshRenderer> m_MeshRenderer;
    engine::Ref<engine::MeshFilter> m_MeshFilter;
    std::shared_ptr<engine::Mesh> m_Mesh;
    bool m_ColorIsDirty = false;
};

class USpritePGUI : public engine::Graphic, public SkewedQuadSettings {
public:
    std::shared_ptr<engine::Sprite> m_Sprite;

    const std::shared_ptr<engine::Sprite>& sprite() const { return m_Sprite; }
    void setSprite(std::shared_ptr<engine::Sprite> s);
    engine::Vec2 size() const;
    const std::shared_ptr<engine::Mesh>& mesh() const { return m_Mesh; }
    std::shared_ptr<engine::Texture> mainTexture() const override;

    void UpdateMeshAndUV();
    void UpdateVertex();
    void UpdateVertexColor();
    void Start() override;
    void LateUpdate() override;
    void Rebuild(engine::CanvasUpdate executing) override;

protected:
    // The quad built here is what the canvas draws.
    void OnPopulateMesh(engine::VertexHelper& vh) override;

private:
    void ApplyChanges();

    std::shared_ptr<engine::Sprite> __Sprite;
    std::shared_ptr<engine::Mesh> m_Mesh;
    bool applying_ = false;
};
