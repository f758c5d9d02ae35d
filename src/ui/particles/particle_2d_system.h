// Hosts of a Particle2D emitter. Particle2DSystem draws the emitter's mesh through a
// mesh renderer among the world sprites; Particle2DPGUI is a UI graphic that draws it
// inside a canvas, tinted by its colour. Both take the texture from the config's sprite,
// else the config's texture, else the material's "_MainTex"; without a material and a
// texture they make no emitter and Play / Stop do nothing.
#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/io/text_asset.h"
#include "engine/render/mesh.h"
#include "engine/ui/graphic.h"
#include "src/ui/particles/particle_2d.h"

class Particle2DSystem : public engine::Component {
public:
    static void Messages(engine::MessageTable& t) {
        t.on("Play", &Particle2DSystem::Play);
    }

    std::shared_ptr<engine::Material> m_Material;
    engine::Color color = engine::Color::white();
    std::string m_SortingLayerName = "Default";
    int m_SortingOrder = 0;
    float speedScale = 1;
    bool playOnAwake = true;
    float delayPlay = 0;
    bool prewarm = false;
    bool autoRemove = false;
    Particle2D::Space simulationSpace = Particle2D::Space::World;
    std::shared_ptr<engine::TextAsset> effectConfig;
    std::shared_ptr<Particle2DConfig> configValues;

    Particle2D* Emitter() const { return m_Particle2D.get(); }
    void Play();
    void Stop(bool clear = false);
    void ResetParticle();
    void UpdateParticles();
    std::shared_ptr<engine::Texture> mainTexture() const;

    const std::shared_ptr<engine::Material>& material() const { return m_Material; }
    void setMaterial(std::shared_ptr<engine::Material> m);
    const std::string& sortingLayerName() const { return m_SortingLayerName; }
    void setSortingLayerName(const std::string& name);
    int sortingOrder() const { return m_SortingOrder; }
    void setSortingOrder(int order);
    engine::MeshFilter* meshFilter();
    engine::MeshRenderer* meshRenderer();

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Init();

    engine::Ref<engine::MeshFilter> m_MeshFilter;
    engine::Ref<engine::MeshRenderer> m_MeshRenderer;
    std::unique_ptr<Particle2D> m_Particle2D;
};

class Particle2DPGUI : public engine::Graphic {
public:
    static void Messages(engine::MessageTable& t) {
        t.on("Play", &Particle2DPGUI::Play);
    }

    float speedScale = 1;
    bool playOnAwake = true;
    float delayPlay = 0;
    bool prewarm = false;
    bool autoRemove = false;
    Particle2D::Space simulationSpace = Particle2D::Space::World;
    bool rectTransAutosize = true;
    std::shared_ptr<engine::TextAsset> effectConfig;
    std::shared_ptr<Particle2DConfig> configValues;

    Particle2D* Emitter() const { return m_Particle2D.get(); }
    void Play();
    void Stop(bool clear = false);
    void ResetParticle();
    void UpdateParticles();
    std::shared_ptr<engine::Texture> mainTexture() const override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    // The canvas geometry is the emitter's last handed-over mesh.
    void OnPopulateMesh(engine::VertexHelper& vh) override;

private:
    void Init();
    void TakeMesh();
    void ClearShown();

    std::unique_ptr<Particle2D> m_Particle2D;
    std::vector<engine::UIVertex> shownVerts_;
    std::vector<int> shownTriangles_;
};
