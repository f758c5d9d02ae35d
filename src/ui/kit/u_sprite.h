// USprite (world, mesh renderer) and USpritePGUI (UI graphic) draw a sprite as a
// four-corner quad of their own that can be sheared and given a cheap perspective tilt
// from the object's local rotation about x and y. The m_ fields are the wanted values
// (scene or property), the __ fields the values last applied; the late update compares
// them and rebuilds only what changed.
#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

class USprite : public engine::Component {
public:
    std::shared_ptr<engine::Sprite> m_Sprite;
    std::string m_SortingLayerName = "Default";
    int m_SortingOrder = 0;
    engine::Color m_Color = engine::Color::white();
    std::shared_ptr<engine::Material> m_Material;
    engine::Vec2 m_Pivot{0.5f, 0.5f};
    float m_skewX = 0, m_skewY = 0;
    bool m_RotatePerspective = true;
    float m_PerspectiveRange = 1;

    const std::shared_ptr<engine::Sprite>& sprite() const { return m_Sprite; }
    void setSprite(std::shared_ptr<engine::Sprite> s);
    engine::Vec2 pivot() const { return m_Pivot; }
    void setPivot(engine::Vec2 p);
    float skewX() const { return m_skewX; }
    void setSkewX(float v);
    float skewY() const { return m_skewY; }
    void setSkewY(float v);
    bool rotatePerspective() const { return m_RotatePerspective; }
    void setRotatePerspective(bool v);
    float perspectiveRange() const { return m_PerspectiveRange; }
    void setPerspectiveRange(float v);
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
    engine::Vec2 __m_Pivot{0.5f, 0.5f};
    float __skiewX = 0, __skewY = 0;
    bool __RotatePerspective = true;
    float __PerspectiveRange = 1;
    engine::Ref<engine::MeshRenderer> m_MeshRenderer;
    engine::Ref<engine::MeshFilter> m_MeshFilter;
    std::shared_ptr<engine::Mesh> m_Mesh;
    bool m_VertexIsDirty = false, m_ColorIsDirty = false;
    float m_RotateX = 0, m_RotateY = 0;
};

class USpritePGUI : public engine::Graphic {
public:
    std::shared_ptr<engine::Sprite> m_Sprite;
    engine::Vec2 m_Pivot{0.5f, 0.5f};
    float m_skewX = 0, m_skewY = 0;
    bool m_RotatePerspective = true;
    float m_PerspectiveRange = 1;

    const std::shared_ptr<engine::Sprite>& sprite() const { return m_Sprite; }
    void setSprite(std::shared_ptr<engine::Sprite> s);
    engine::Vec2 pivot() const { return m_Pivot; }
    void setPivot(engine::Vec2 p);
    float skewX() const { return m_skewX; }
    void setSkewX(float v);
    float skewY() const { return m_skewY; }
    void setSkewY(float v);
    bool rotatePerspective() const { return m_RotatePerspective; }
    void setRotatePerspective(bool v);
    float perspectiveRange() const { return m_PerspectiveRange; }
    void setPerspectiveRange(float v);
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
    engine::Vec2 __m_Pivot{0.5f, 0.5f};
    float __skiewX = 0, __skewY = 0;
    bool __RotatePerspective = true;
    float __PerspectiveRange = 1;
    std::shared_ptr<engine::Mesh> m_Mesh;
    bool m_VertexIsDirty = false;
    float m_RotateX = 0, m_RotateY = 0;
    bool applying_ = false;
};
