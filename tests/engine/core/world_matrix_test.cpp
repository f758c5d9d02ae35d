// Cached world matrices against the pose composed afresh, under every kind of change.
#include <functional>
#include <random>

#include "engine/ui/rect_transform.h"
#include "test_support.h"

using namespace engine;

namespace {

using WorldMatrix = testing_support::EngineTest;

// The world matrix built from scratch: local matrices up the chain, no cache.
Mat4 Composed(const Transform& t) {
    Mat4 m = t.localMatrix();
    for (const Transform* p = t.parent(); p; p = p->parent()) m = p->localMatrix() * m;
    return m;
}

void ExpectSameMatrix(const Mat4& a, const Mat4& b, const std::string& what) {
    for (int i = 0; i < 16; ++i) ASSERT_NEAR(a.m[i], b.m[i], 2e-3f * (1.f + std::fabs(b.m[i]))) << what << " element " << i;
}

TEST_F(WorldMatrix, DeepChainFollowsMovesRotationsScalesAndReparenting) {
    // Two chains of 8, read in between changes so that caches are partly fresh.
    std::vector<Transform*> nodes;
    for (int chain = 0; chain < 2; ++chain) {
        Transform* parent = nullptr;
        for (int i = 0; i < 8; ++i) {
            Transform& t = SceneObject::Create("n" + std::to_string(nodes.size()), parent).transform();
            t.setLocalPosition({0.5f, 0.25f, 0});
            nodes.push_back(&t);
            parent = &t;
        }
    }
    std::mt19937 rng(7);
    auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    auto pick = [&] { return nodes[std::uniform_int_distribution<size_t>(0, nodes.size() - 1)(rng)]; };
    for (int step = 0; step < 600; ++step) {
        Transform& t = *pick();
        std::string what;
        switch (step % 7) {
        case 0: t.setLocalPosition({uni(-3, 3), uni(-3, 3), uni(-1, 1)}); what = "move"; break;
        case 1: t.setLocalEulerAngles({0, 0, uni(-360, 360)}); what = "turn"; break;
        case 2: t.setLocalRotation(Quat::Euler(uni(-40, 40), uni(-40, 40), uni(-180, 180))); what = "rotate"; break;
        case 3: t.setLocalScale({uni(0.5f, 2), uni(0.5f, 2), 1}); what = "scale"; break;
        case 4: t.setPosition({uni(-5, 5), uni(-5, 5), 0}); what = "world move"; break;
        case 5: {
            Transform& p = *pick();
            if (&p == &t || p.IsChildOf(t)) t.SetParent(nullptr, step % 2 == 0);
            else t.SetParent(&p, step % 2 == 0);
            what = "reparent";
            break;
        }
        case 6: t.Rotate({0, 0, 15}); what = "rotate by"; break;
        }
        // Read a few (filling caches), then check everything now and then.
        for (int r = 0; r < 3; ++r) pick()->localToWorldMatrix();
        if (step % 5 == 0)
            for (Transform* n : nodes) {
                ExpectSameMatrix(n->localToWorldMatrix(), Composed(*n), what + " at step " + std::to_string(step));
                Vec3 p = Composed(*n).MultiplyPoint({0, 0, 0});
                ASSERT_NEAR(n->position().x, p.x, 2e-3f) << what;
                ASSERT_NEAR(n->position().y, p.y, 2e-3f) << what;
            }
    }
}

TEST_F(WorldMatrix, ReplacedTransformAndCopiesKeepTheirWorld) {
    SceneObject& parent = SceneObject::Create("parent");
    parent.transform().setLocalPosition({10, 0, 0});
    SceneObject& child = SceneObject::Create("child", &parent.transform());
    child.transform().setLocalPosition({1, 0, 0});
    EXPECT_NEAR(child.transform().position().x, 11.f, 1e-4);  // cached now
    // A rect transform takes the parent's place: what hangs below follows its moves.
    auto& rt = parent.AddComponent<RectTransform>();
    rt.setLocalPosition({20, 0, 0});
    EXPECT_NEAR(child.transform().position().x, 21.f, 1e-4);
    // A copy placed elsewhere does not reuse the original's world.
    SceneObject& holder = SceneObject::Create("holder");
    holder.transform().setLocalPosition({0, 5, 0});
    SceneObject& copy = Instantiate(child, &holder.transform());
    ExpectSameMatrix(copy.transform().localToWorldMatrix(), Composed(copy.transform()), "copy");
}

TEST_F(WorldMatrix, EulerAnglesReadBackAsSetAndDeriveFromQuaternions) {
    Transform& t = SceneObject::Create("t").transform();
    t.setLocalEulerAngles({0, 0, -30});
    EXPECT_FLOAT_EQ(t.localEulerAngles().z, -30.f);
    t.Rotate({0, 0, 400});
    EXPECT_FLOAT_EQ(t.localEulerAngles().z, 370.f);
    t.setLocalRotation(Quat::Euler(0, 0, 45));
    EXPECT_NEAR(t.localEulerAngles().z, 45.f, 1e-3);
    // A quaternion that is not of unit length turns without scaling.
    t.setLocalRotation(Quat{0, 0, 0, 2});
    EXPECT_NEAR(t.TransformVector({1, 0, 0}).x, 1.f, 1e-5);
}

// Euler angles set several times before a read (as tweens set them) turn into the
// quaternion of the last set, whatever reads it first and wherever the pose is copied.
TEST_F(WorldMatrix, RotationSetAsEulerAnglesIsTheLastOneSetWhenRead) {
    const Vec3 last{10, 20, 75};
    const Mat4 want = Mat4::TRS({1, 2, 0}, Quat::Euler(last), {1, 1, 1});
    using Read = std::function<Mat4(Transform&)>;
    const std::pair<const char*, Read> reads[] = {
        {"localRotation", [](Transform& t) { return Mat4::TRS({1, 2, 0}, t.localRotation(), {1, 1, 1}); }},
        {"rotation", [](Transform& t) { return Mat4::TRS({1, 2, 0}, t.rotation(), {1, 1, 1}); }},
        {"the world matrix", [](Transform& t) { return t.localToWorldMatrix(); }},
        {"a copy by Instantiate", [](Transform& t) { return Instantiate(t.gameObject()).transform().localToWorldMatrix(); }},
        {"CopyLocalPose", [](Transform& t) {
             Transform& o = SceneObject::Create("other").transform();
             o.CopyLocalPose(t);
             return o.localToWorldMatrix();
         }},
    };
    for (auto& [what, read] : reads) {
        Transform& t = SceneObject::Create("t").transform();
        t.setLocalPosition({1, 2, 0});
        t.setLocalRotation(Quat::Euler(0, 0, 5));  // a quaternion first
        t.localToWorldMatrix();
        for (float z : {30.f, -60.f}) t.setLocalEulerAngles({0, 0, z});
        t.setLocalEulerAngles(last);
        ExpectSameMatrix(read(t), want, what);
        EXPECT_FLOAT_EQ(t.localEulerAngles().z, 75.f) << what;  // still as set
    }
}

}  // namespace
