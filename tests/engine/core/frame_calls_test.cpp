// What the frame keeps so that it does not walk the hierarchy every frame: the
// isActiveAndEnabled answer kept on each component, and the per-call lists that hold
// only the components whose class overrides Update, LateUpdate or FixedUpdate.
#include <functional>
#include <string>
#include <vector>

#include "test_support.h"

using namespace engine;

namespace {

std::vector<std::string> g_log;

struct Plain : Component {};
struct Updates : Component {
    std::string id = "U";
    std::function<void()> onUpdate;
    void Update() override {
        g_log.push_back(id + ".Update");
        if (onUpdate) onUpdate();
    }
};
struct LateOnly : Component {
    std::string id = "L";
    void LateUpdate() override { g_log.push_back(id + ".LateUpdate"); }
};
struct FixedOnly : Component {
    void FixedUpdate() override { g_log.push_back("F.FixedUpdate"); }
};
// Overrides through a base class in between.
struct UpdatesToo : Updates {};
// An overload beside the inherited call keeps the call (it is not told apart).
struct Overloads : Component {
    void Update(int) {}
    using Component::Update;
};

using V = std::vector<std::string>;

class FrameCalls : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_log.clear();
    }
    static V Take() {
        V v = g_log;
        g_log.clear();
        return v;
    }
};

TEST_F(FrameCalls, AClassIsListedOnlyForTheCallsItOverrides) {
    EXPECT_EQ(FrameCallsOf<Plain>(), 0);
    EXPECT_EQ(FrameCallsOf<Updates>(), kCallsUpdate);
    EXPECT_EQ(FrameCallsOf<UpdatesToo>(), kCallsUpdate);
    EXPECT_EQ(FrameCallsOf<LateOnly>(), kCallsLateUpdate);
    EXPECT_EQ(FrameCallsOf<FixedOnly>(), kCallsFixedUpdate);
    EXPECT_EQ(FrameCallsOf<Overloads>(), kCallsUpdate);

    // Copies made by Instantiate keep their calls.
    SceneObject& o = SceneObject::Create("o");
    o.AddComponent<LateOnly>().id = "A";
    o.AddComponent<Plain>();
    o.AddComponent<FixedOnly>();
    SceneObject& copy = Instantiate(o);
    copy.GetComponent<LateOnly>()->id = "B";
    EXPECT_EQ(copy.GetComponent<LateOnly>()->frameCalls(), kCallsLateUpdate);
    Engine::Step(1.f / 60);  // starts them (no fixed step yet)
    EXPECT_EQ(Take(), (V{"A.LateUpdate", "B.LateUpdate"}));
    Engine::Step(Time::fixedDeltaTime());  // one fixed step
    EXPECT_EQ(Take(), (V{"F.FixedUpdate", "F.FixedUpdate", "A.LateUpdate", "B.LateUpdate"}));
}

// Call order within a pass is the order the components were enabled, and stays so while
// components come and go: one enabled during the pass waits for the next frame (behind
// the others); one disabled or destroyed during it (by an earlier component) is not
// called.
TEST_F(FrameCalls, CallOrderAndLifetimeWithinAPass) {
    SceneObject& o = SceneObject::Create("o");
    auto& a = o.AddComponent<Updates>();
    auto& b = o.AddComponent<Updates>();
    auto& c = o.AddComponent<Updates>();
    auto& late = o.AddComponent<LateOnly>();
    a.id = "a";
    b.id = "b";
    c.id = "c";
    Engine::Step(1.f / 60);
    EXPECT_EQ(Take(), (V{"a.Update", "b.Update", "c.Update", "L.LateUpdate"}));

    struct Case {
        const char* what;
        std::function<void()> duringA;
        V frame, next;
    };
    SceneObject& other = SceneObject::Create("other");
    const Case cases[] = {
        {"b disabled", [&] { b.setEnabled(false); }, {"a.Update", "c.Update", "L.LateUpdate"},
         {"a.Update", "c.Update", "L.LateUpdate"}},
        {"b enabled again comes last", [&] { b.setEnabled(true); }, {"a.Update", "c.Update", "L.LateUpdate"},
         {"a.Update", "c.Update", "b.Update", "L.LateUpdate"}},
        {"c destroyed", [&] { DestroyImmediate(&c); }, {"a.Update", "b.Update", "L.LateUpdate"},
         {"a.Update", "b.Update", "L.LateUpdate"}},
        {"one added", [&] { other.AddComponent<Updates>().id = "n"; }, {"a.Update", "b.Update", "L.LateUpdate"},
         {"a.Update", "b.Update", "n.Update", "L.LateUpdate"}},
        {"the late one disabled", [&] { late.setEnabled(false); }, {"a.Update", "b.Update", "n.Update"},
         {"a.Update", "b.Update", "n.Update"}},
        {"the other object deactivated", [&] { other.SetActive(false); }, {"a.Update", "b.Update"},
         {"a.Update", "b.Update"}},
        {"the other object destroyed while inactive", [&] { DestroyImmediate(&other); }, {"a.Update", "b.Update"},
         {"a.Update", "b.Update"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        a.onUpdate = [&] {
            k.duringA();
            a.onUpdate = nullptr;
        };
        Engine::Step(1.f / 60);
        EXPECT_EQ(Take(), k.frame);
        Engine::Step(1.f / 60);
        EXPECT_EQ(Take(), k.next);
    }
}

// The kept answer against the one worked out from its parts, for every component of a
// small tree, after each change of a table.
TEST_F(FrameCalls, ActiveAndEnabledFollowsEveryChange) {
    SceneObject& root = SceneObject::Create("root");
    SceneObject& mid = SceneObject::Create("mid", &root.transform());
    SceneObject& leaf = SceneObject::Create("leaf", &mid.transform());
    SceneObject& off = SceneObject::Create("off");
    off.SetActive(false);
    for (SceneObject* o : {&root, &mid, &leaf}) {
        o->AddComponent<Updates>();
        o->AddComponent<Plain>();
    }
    Plain& waiting = off.AddComponent<Plain>();  // never awoken until its object is active
    std::function<void(SceneObject&, const char*)> checkTree = [&](SceneObject& o, const char* after) {
        for (auto& c : o.components()) {
            const bool parts = c->alive() && c->enabled() && c->awoken() && c->gameObject().activeInHierarchy();
            EXPECT_EQ(c->isActiveAndEnabled(), parts) << after << ": a component of " << o.name();
        }
        for (auto& ch : o.children()) checkTree(*ch, after);
    };
    auto check = [&](const char* after) {
        for (SceneObject* r : SceneManager::GetActiveScene().GetRootGameObjects()) checkTree(*r, after);
    };
    check("the start");
    EXPECT_FALSE(waiting.isActiveAndEnabled());

    Updates* leafUpdates = leaf.GetComponent<Updates>();
    Plain* midPlain = mid.GetComponent<Plain>();
    Ref<Component> destroyed(leaf.GetComponent<Plain>());
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"an ancestor deactivated", [&] { root.SetActive(false); }},
        {"a component disabled under an inactive parent", [&] { leafUpdates->setEnabled(false); }},
        {"the ancestor active again", [&] { root.SetActive(true); }},
        {"enabled again", [&] { leafUpdates->setEnabled(true); }},
        {"re-parented under an inactive parent", [&] { mid.transform().SetParent(&off.transform()); }},
        {"the new parent activated", [&] { off.SetActive(true); }},
        {"re-parented back", [&] { mid.transform().SetParent(&root.transform()); }},
        {"deactivated itself", [&] { mid.SetActive(false); }},
        {"added while inactive", [&] { mid.AddComponent<Plain>(); }},
        {"active again", [&] { mid.SetActive(true); }},
        {"disabled", [&] { midPlain->setEnabled(false); }},
        {"a component destroyed", [&] { DestroyImmediate(destroyed.get()); }},
        {"a copy of the tree made", [&] { Instantiate(root); }},
        {"the transform replaced", [&] { leaf.AddComponent<Transform>(); }},
        {"an object destroyed", [&] { DestroyImmediate(&leaf); }},
    };
    for (auto& [what, change] : changes) {
        change();
        check(what);
    }
    EXPECT_FALSE(destroyed);
}

}  // namespace
