// SprinkleDrap: the sprinkler. Each tap throws 5 to 7 pieces (copies of its first
// child) that fall and slow down; before the decorating stage they fall at the
// sprinkler's own x under sParent, in it (IsInDec) they land under the finger in the
// child at index 2. Pieces stop once "AtDecParent" holds 100. The tap hint comes back
// 25 frames after the finger is lifted when the decorating area holds 8 pieces or fewer.
//
// speed: the motion of one piece: its falling speed shrinks by `factor` every 1/60 s and
// stops below 0.1; it is destroyed at y -6 or after fading on meeting "AtDecParent".
#pragma once
#include <string>

#include "engine/core/core.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/contact_receiver2d.h"

class SprinkleDrap : public engine::Component {
public:
    engine::Vec3 pos;
    std::string path;
    engine::Ref<engine::Transform> sParent;
    float xOffsetScale = 1.f;
    int num = 0;
    engine::Ref<engine::SceneObject> hidehand;
    int stage = 0;
    engine::Ref<engine::ParticleSystem> partic;
    float minspeed = 0.96f, maxspeed = 0.98f;
    bool readytoshowfinger = false;
    float timecounter = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    void IsInDec();
    void OnTap();
    void OnFingerUpShowHand() { readytoshowfinger = true; }

    static constexpr int kMaxPieces = 100;

private:
    engine::Transform* Child(int i) const;
    engine::Transform* AtDecParent() const;
};

class speed : public engine::Component, public engine::Contact2DReceiver {
public:
    float sudu = 0;
    float factor = 1;
    float minspeed = 0.98f, maxspeed = 0.99f;
    bool isEnd = false;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    void FadeAndDestroy();
    bool fading_ = false;
};
