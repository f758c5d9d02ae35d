/*
 * Runs a Particle2D emitter from two kinds of scene component. Start fills in a missing config
 * texture, then Init builds the emitter or rebinds the existing one and hands it the config. While
 * it plays, each Update copies the host's live settings into it and advances it by scaled frame
 * time. Particle2DSystem gives the emitter's mesh to a mesh filter once, while Particle2DPGUI
 * copies the quads in use after each step and replays that copy when the canvas asks for geometry.
 */
#include "src/ui/particles/particle_2d_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"

namespace {

std::shared_ptr<engine::Texture> TextureOf(const std::shared_ptr<Particle2DConfig>& config,
                                           const std::shared_ptr<engine::Material>& material) {
    // A sprite that has no texture of its own does not end the search; the next source is tried.
    if (config && config->sprite && config->sprite->texture()) return config->sprite->texture();
    if (config && config->texture) return config->texture;
    return material ? material->mainTexture() : nullptr;
}

// The config is held by shared pointer, so the texture written here is seen by every other holder
// of the same config. A texture already set is left alone.
void FillTextureFromMaterial(const std::shared_ptr<Particle2DConfig>& config,
                             const std::shared_ptr<engine::Material>& material) {
    if (config && !config->texture && material && material->mainTexture()) config->texture = material->mainTexture();
}

}  // namespace

// ---- Particle2DSystem ----

engine::MeshFilter* Particle2DSystem::meshFilter() {
    // Finds the component on first use and adds one if the object has none, so calling this
    // accessor can change the object. meshRenderer() works the same way.
    if (!m_MeshFilter.get()) {
        auto* f = gameObject().GetComponent<engine::MeshFilter>();
        m_MeshFilter = f ? f : &gameObject().AddComponent<engine::MeshFilter>();
    }
    return m_MeshFilter.get();
}

engine::MeshRenderer* Particle2DSystem::meshRenderer() {
    if (!m_MeshRenderer.get()) {
        auto* r = gameObject().GetComponent<engine::MeshRenderer>();
        m_MeshRenderer = r ? r : &gameObject().AddComponent<engine::MeshRenderer>();
    }
    return m_MeshRenderer.get();
}

std::shared_ptr<engine::Texture> Particle2DSystem::mainTexture() const { return TextureOf(configValues, m_Material); }

// Only the renderer is told here; a playing emitter picks up the new material in the next
// UpdateParticles.
void Particle2DSystem::setMaterial(std::shared_ptr<engine::Material> m) {
    m_Material = std::move(m);
    if (auto* r = meshRenderer()) r->setSharedMaterial(m_Material);
}

void Particle2DSystem::setSortingLayerName(const std::string& name) {
    m_SortingLayerName = name;
    if (auto* r = meshRenderer()) r->setSortingLayerName(name);
}

void Particle2DSystem::setSortingOrder(int order) {
    m_SortingOrder = order;
    if (auto* r = meshRenderer()) r->setSortingOrder(order);
}

// The sorting fields may have been filled in directly, so passing them through their own setters
// brings them to the renderer.
void Particle2DSystem::Start() {
    setSortingLayerName(m_SortingLayerName);
    setSortingOrder(m_SortingOrder);
    FillTextureFromMaterial(configValues, m_Material ? m_Material : meshRenderer()->sharedMaterial());
    Init();
    // With playOnAwake and delayPlay = 2, Init hands the emitter a false play flag, and this call
    // starts it later through the "Play" entry in Messages. With no delay the flag is true and
    // nothing is scheduled.
    if (playOnAwake && delayPlay > 0) Invoke("Play", delayPlay);
}

// Can run repeatedly: ResetParticle calls it again and the existing emitter is reused. Without a
// material of its own, the host first adopts the one on the renderer, because both the texture
// lookup and the check below depend on it.
void Particle2DSystem::Init() {
    auto* renderer = meshRenderer();
    if (!m_Material && renderer->sharedMaterial()) setMaterial(renderer->sharedMaterial());
    auto tex = mainTexture();
    if (!m_Material || !tex || !configValues) return;
    if (!m_Particle2D) m_Particle2D = std::make_unique<Particle2D>();
    m_Particle2D->simulationSpace = simulationSpace;
    m_Particle2D->material = m_Material;
    m_Particle2D->Init(&transform(), playOnAwake && delayPlay <= 0);
    m_Particle2D->SetParticle2DConfigVO(configValues, prewarm);
    // The shared material has to be in place before the renderer is asked for its own instance
    // below.
    renderer->setSharedMaterial(m_Material);
    meshFilter()->setMesh(m_Particle2D->mesh());
    // Each host shows its own texture through its own instance of the shared material.
    renderer->material()->setMainTexture(tex);
}

void Particle2DSystem::Update() {
    if (!m_Particle2D || !m_Particle2D->isPlaying()) return;
    UpdateParticles();
    // Checked after the step, so a one-shot is removed in the same frame in which it ends. Looping
    // effects are never removed here.
    if (autoRemove && configValues && !configValues->isLooop && m_Particle2D->isOver()) engine::Destroy(gameObject());
}

void Particle2DSystem::UpdateParticles() {
    auto tex = mainTexture();
    if (!m_Material || !tex || !m_Particle2D || !m_Particle2D->mesh()) return;
    // This reads the state before the step below, so the renderer goes dark one call after the
    // emitter finishes.
    if (auto* r = meshRenderer()) r->setEnabled(!m_Particle2D->isOver());
    m_Particle2D->simulationSpace = simulationSpace;
    m_Particle2D->material = m_Material;
    m_Particle2D->color = color;
    // Stores the resolved texture, which may have come from the sprite or the material, back into
    // the shared config.
    configValues->texture = tex;
    // speedScale stretches time: a 0.02 frame at scale 0.5 advances the effect by 0.01, and scale
    // 0 freezes it.
    m_Particle2D->AdvanceTime(engine::Time::deltaTime() * speedScale);
}

void Particle2DSystem::Play() {
    if (m_Particle2D) m_Particle2D->Play();
}

void Particle2DSystem::Stop(bool clear) {
    if (m_Particle2D) m_Particle2D->Stop(clear);
}

// Clears the particles and sets the emitter up again from the current fields, or creates it if a
// material or texture was lacking before. Only Start schedules a delayed Play; this does not.
void Particle2DSystem::ResetParticle() {
    if (m_Particle2D) m_Particle2D->Stop(true);
    Init();
}

// Uses the cached renderer directly, as OnDisable and OnDestroy do, because the accessor would add
// a component when there is none.
void Particle2DSystem::OnEnable() {
    if (m_MeshRenderer.get()) m_MeshRenderer->setEnabled(true);
}

void Particle2DSystem::OnDisable() {
    if (m_MeshRenderer.get()) m_MeshRenderer->setEnabled(false);
}

void Particle2DSystem::OnDestroy() {
    if (m_Particle2D) m_Particle2D->Destroy();
    m_Material.reset();
    if (m_MeshRenderer.get()) m_MeshRenderer->setSharedMaterial(nullptr);
    effectConfig.reset();
    configValues.reset();
}

// ---- Particle2DPGUI ----

std::shared_ptr<engine::Texture> Particle2DPGUI::mainTexture() const { return TextureOf(configValues, material()); }

void Particle2DPGUI::Start() {
    engine::Graphic::Start();
    setRaycastTarget(false);
    FillTextureFromMaterial(configValues, material());
    Init();
    if (playOnAwake && delayPlay > 0) Invoke("Play", delayPlay);
}

// Unlike the world host, this one has no renderer to borrow a material from; the graphic's own
// must already be set.
void Particle2DPGUI::Init() {
    if (!material() || !mainTexture() || !configValues) return;
    if (!m_Particle2D) m_Particle2D = std::make_unique<Particle2D>();
    m_Particle2D->simulationSpace = simulationSpace;
    m_Particle2D->material = material();
    m_Particle2D->Init(&transform(), playOnAwake && delayPlay <= 0);
    m_Particle2D->SetParticle2DConfigVO(configValues, prewarm);
    SetMaterialDirty();
}

void Particle2DPGUI::Update() {
    // Drops the geometry of a stopped or finished emitter, also when the application is not in
    // play mode. The simulation below runs in play mode only.
    if (m_Particle2D && (!m_Particle2D->isPlaying() || m_Particle2D->isOver())) ClearShown();
    if (!m_Particle2D || !m_Particle2D->isPlaying()) return;
    if (engine::Application::isPlaying()) UpdateParticles();
    if (autoRemove && engine::Application::isPlaying() && configValues && !configValues->isLooop &&
        m_Particle2D->isOver())
        engine::Destroy(gameObject());
}

void Particle2DPGUI::UpdateParticles() {
    auto tex = mainTexture();
    if (!material() || !tex || !m_Particle2D || !m_Particle2D->mesh()) return;
    m_Particle2D->simulationSpace = simulationSpace;
    m_Particle2D->material = material();
    configValues->texture = tex;
    m_Particle2D->color = color();
    m_Particle2D->AdvanceTime(engine::Time::deltaTime() * speedScale);
    // The copy is taken after the step, so the canvas gets this frame's positions.
    if (!m_Particle2D->isOver()) TakeMesh();
    else ClearShown();  // a finished one-shot shows nothing, not its last quads
}

void Particle2DPGUI::ClearShown() {
    // Update calls this every frame while the emitter is idle; returning early avoids marking the
    // vertices dirty each time.
    if (shownVerts_.empty() && shownTriangles_.empty()) return;
    shownVerts_.clear();
    shownTriangles_.clear();
    SetVerticesDirty();
}

void Particle2DPGUI::TakeMesh() {
    // Only the quads in use: collapsed quads draw nothing anyway.
    const auto& mesh = *m_Particle2D->mesh();
    // Four vertices and six indices per particle, with the quads in use at the front of the mesh:
    // 10 particles give 40 vertices and 40 / 4 * 6 = 60 indices.
    const size_t count = static_cast<size_t>(m_Particle2D->numParticles()) * 4;
    shownVerts_.resize(count);
    // A mesh with fewer colours or texture coordinates than vertices is filled up with opaque
    // white and zero coordinates.
    for (size_t i = 0; i < count && i < mesh.vertices.size(); ++i) {
        shownVerts_[i] = engine::UIVertex::Make(mesh.vertices[i], i < mesh.colors.size() ? mesh.colors[i]
                                                                                        : engine::Color32{255, 255, 255, 255},
                                                i < mesh.uv.size() ? mesh.uv[i] : engine::Vec2{});
    }
    // The smaller of the two sizes keeps the end iterator inside the mesh's index list.
    shownTriangles_.assign(mesh.triangles.begin(),
                           mesh.triangles.begin() + static_cast<long>(std::min(mesh.triangles.size(), count / 4 * 6)));
    SetVerticesDirty();
}

void Particle2DPGUI::OnPopulateMesh(engine::VertexHelper& vh) {
    vh.Clear();
    // The copied quads can outlast a Stop without clear, so the playing state is checked again
    // before anything is drawn.
    if (!m_Particle2D || !m_Particle2D->isPlaying()) return;
    for (const auto& v : shownVerts_) vh.AddVert(v);
    for (size_t t = 0; t + 2 < shownTriangles_.size(); t += 3)
        vh.AddTriangle(shownTriangles_[t], shownTriangles_[t + 1], shownTriangles_[t + 2]);
}

void Particle2DPGUI::Play() {
    if (m_Particle2D) m_Particle2D->Play();
}

// With clear, the copied quads go at once; otherwise they stay until Update finds the emitter no
// longer playing.
void Particle2DPGUI::Stop(bool clear) {
    if (!m_Particle2D) return;
    m_Particle2D->Stop(clear);
    if (clear) {
        shownVerts_.clear();
        shownTriangles_.clear();
        SetVerticesDirty();
    }
}

void Particle2DPGUI::ResetParticle() {
    if (m_Particle2D) m_Particle2D->Stop(true);
    Init();
}

// The emitter is destroyed before the material and config it was given are let go, and the base
// class cleans up last.
void Particle2DPGUI::OnDestroy() {
    if (m_Particle2D) m_Particle2D->Destroy();
    m_Particle2D.reset();
    setMaterial(nullptr);
    effectConfig.reset();
    configValues.reset();
    engine::Graphic::OnDestroy();
}
