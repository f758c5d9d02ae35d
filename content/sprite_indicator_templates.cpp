// Templates of the game indicators: the tap hand, the tilt sign, the star burst and the
// eating effect, each a small world-space object made on first use.
#include "content/content_pictures.h"
#include "engine/core/core.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace {

engine::SceneObject& Picture(const char* name, const char* path, engine::Transform* parent, int order) {
    auto& root = engine::SceneObject::Create(name, parent);
    auto& r = root.AddComponent<engine::SpriteRenderer>();
    r.sprite = content::PackagedSprite(path);
    r.setSortingOrder(order);
    return root;
}

// A burst of `count` particles of `picture`, once, or looping when `loop`.
engine::ParticleSystem& Burst(engine::SceneObject& obj, const char* picture, int count, bool loop) {
    auto& ps = obj.AddComponent<engine::ParticleSystem>();
    ps.main.duration = 1.f;
    ps.main.loop = loop;
    ps.main.startLifetime = engine::MinMaxFloat(0.5f, 0.9f);
    ps.main.startSpeed = engine::MinMaxFloat(1.5f, 3.f);
    ps.main.startSize = engine::MinMaxFloat(0.2f, 0.4f);
    ps.main.gravityModifier = 0.2f;
    ps.main.playOnAwake = loop;
    ps.emission.rateOverTime = 0;
    ps.emission.bursts = {engine::ParticleBurst{0.f, count, 1, 0.01f}};
    ps.shape.shapeType = engine::ParticleSystemShapeType::Circle;
    ps.shape.radius = 0.2f;
    if (auto sp = content::PackagedSprite(picture)) ps.texture = sp->texture();
    return ps;
}

const engine::TemplateRegistrar kTap("TapIndicator", [](engine::Transform* parent) -> engine::SceneObject& {
    return Picture("TapIndicator", "UI/hand", parent, 200);
});

// Drawn for a tilt to the left (the arrow points left); the indicator mirrors it for the right.
const engine::TemplateRegistrar kLean("LeanIndicator", [](engine::Transform* parent) -> engine::SceneObject& {
    auto& root = Picture("LeanIndicator", "UI/lean", parent, 200);
    root.GetComponent<engine::SpriteRenderer>()->flipX = true;
    return root;
});

const engine::TemplateRegistrar kStar("PGUIStar", [](engine::Transform* parent) -> engine::SceneObject& {
    auto& root = engine::SceneObject::Create("PGUIStar", parent);
    Burst(root, "UI/star", 12, false);
    return root;
});

// Starts playing by itself when made (the indicator does not start it the first time).
const engine::TemplateRegistrar kEat("EatParticle", [](engine::Transform* parent) -> engine::SceneObject& {
    auto& root = engine::SceneObject::Create("EatParticle", parent);
    auto& ps = Burst(root, "UI/star", 16, false);
    ps.main.playOnAwake = true;
    return root;
});

}  // namespace
