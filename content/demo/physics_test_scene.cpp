// "PhysicsTest": pieces of fruit and candy fall into a bowl and pile up, a burst of
// sparkles goes off above them every 1.5 s, and a little skeleton dances beside the
// bowl. A quick look at physics, particles and the skeleton stand-ins together.
#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/armature_animation.h"
#include "engine/core/core.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace {

using namespace engine;

// A 64 x 64 picture: a filled square or disc with a darker rim.
std::shared_ptr<Sprite> Shape(bool round, Color fill) {
    const int n = 64;
    auto tex = Texture2D::Create(n, n, round ? "disc" : "square");
    Color rim = fill * 0.7f;
    rim.a = 1;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            float d = round ? std::sqrt(dx * dx + dy * dy) : std::max(std::fabs(dx), std::fabs(dy));
            if (d > 1) continue;
            tex->SetPixel(x, y, d > 0.86f ? rim : fill);
        }
    tex->Apply();
    return Sprite::Create(tex, Rect(0, 0, n, n), {0.5f, 0.5f}, 64.f);  // one unit across
}

SceneObject& Block(const std::string& name, Vec3 at, Vec2 size, float angle, Color color) {
    auto& o = SceneObject::Create(name);
    o.transform().setPosition(at);
    o.transform().setLocalEulerAngles({0, 0, angle});
    o.transform().setLocalScale({size.x, size.y, 1});
    o.AddComponent<SpriteRenderer>().sprite = Shape(false, color);
    o.AddComponent<BoxCollider2D>();  // fits the one-unit picture, scaled with the object
    return o;
}

void Build() {
    auto& cam = SceneObject::Create("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setLocalPosition({0, 0, -10});
    cam.AddComponent<Camera>().backgroundColor = {0.99f, 0.95f, 0.88f, 1};

    // Floor and a bowl of three walls.
    Block("Floor", {0, -4.6f, 0}, {8, 0.6f}, 0, {0.55f, 0.78f, 0.55f, 1});
    Block("BowlBottom", {0.6f, -3.2f, 0}, {3.2f, 0.25f}, 0, {0.45f, 0.62f, 0.9f, 1});
    Block("BowlLeft", {-1.42f, -2.41f, 0}, {1.8f, 0.25f}, -62, {0.45f, 0.62f, 0.9f, 1});
    Block("BowlRight", {2.62f, -2.41f, 0}, {1.8f, 0.25f}, 62, {0.45f, 0.62f, 0.9f, 1});

    // Pieces in a cloud above the bowl.
    const Color colors[] = {{0.95f, 0.35f, 0.4f, 1}, {1, 0.75f, 0.25f, 1}, {0.55f, 0.35f, 0.85f, 1},
                            {0.3f, 0.75f, 0.95f, 1}, {0.95f, 0.55f, 0.8f, 1}, {0.5f, 0.85f, 0.4f, 1}};
    for (int i = 0; i < 14; ++i) {
        bool round = i % 3 == 0;
        auto& p = SceneObject::Create("Piece" + std::to_string(i));
        p.transform().setPosition({-0.5f + 0.38f * (i % 6), 0.5f + 0.7f * (i / 6) + 0.11f * (i % 4), 0});
        p.transform().setLocalEulerAngles({0, 0, 17.f * i});
        float s = 0.42f + 0.05f * (i % 3);
        p.transform().setLocalScale({s, s, 1});
        auto& r = p.AddComponent<SpriteRenderer>();
        r.sprite = Shape(round, colors[i % 6]);
        r.setSortingOrder(2);
        if (round) p.AddComponent<CircleCollider2D>();
        else p.AddComponent<BoxCollider2D>();
        p.AddComponent<Rigidbody2D>();
    }

    // Sparkles: a burst every 1.5 s.
    auto& fx = SceneObject::Create("Sparkles");
    fx.transform().setPosition({0.6f, 2.6f, -1});
    auto& ps = fx.AddComponent<ParticleSystem>();
    ps.main.duration = 1.5f;
    ps.main.loop = true;
    ps.main.startLifetime = {1.2f, 2.2f};
    ps.main.startSpeed = {1.5f, 3.5f};
    ps.main.startSize = {0.15f, 0.35f};
    ps.main.startColor = MinMaxColor(Color{1, 0.85f, 0.3f, 1}, Color{1, 0.45f, 0.75f, 1});
    ps.main.gravityModifier = 0.25f;
    ps.main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps.emission.rateOverTime = 0;
    ps.emission.bursts = {{0.f, 60, 1, 0.f}};
    ps.shape.shapeType = ParticleSystemShapeType::Circle;
    ps.shape.radius = 0.2f;
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.color.keys = {{0.f, Color::white()}, {0.7f, Color::white()}, {1.f, Color{1, 1, 1, 0}}};
    ps.setSortingOrder(5);

    // A dancing skeleton: body, head, two arms and a hat.
    auto data = SkeletonData::Create(
        "dancer", {{"dance", 1.2f}, {"bow", 0.8f}},
        {{"armL", {}, 0, {0.25f, 1.0f}, {-0.55f, 0.65f}, {0.95f, 0.7f, 0.55f, 1}, 0.15f},
         {"armR", {}, 0, {0.25f, 1.0f}, {0.55f, 0.65f}, {0.95f, 0.7f, 0.55f, 1}, 0.15f},
         {"body", {}, 0, {0.8f, 1.3f}, {0, 0.65f}, {0.35f, 0.55f, 0.95f, 1}, 0.06f},
         {"head", {}, 0, {0.6f, 0.6f}, {0, 1.65f}, {1, 0.82f, 0.65f, 1}, 0.1f},
         {"hat", {}, 0, {0.7f, 0.22f}, {0, 2.05f}, {0.9f, 0.25f, 0.35f, 1}, 0.12f}});
    auto& dancer = SceneObject::Create("Dancer");
    dancer.transform().setPosition({-2.9f, -4.3f, 0});
    dancer.transform().setLocalScale({0.8f, 0.8f, 1});
    auto& arm = dancer.AddComponent<ArmatureAnimation>();
    arm.setSkeletonData(data);
    arm.setSortingOrder(3);
    arm.Play("dance", 0);
}

const SceneRegistrar kPhysicsTest("PhysicsTest", Build);

}  // namespace
