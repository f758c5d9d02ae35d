// Instantiate of an existing object: fields copied, inner references remapped.
#include "test_support.h"

using namespace engine;

namespace {

// Clones an object tree and a single component, then checks what the copy holds. Holder carries
// the kinds of field that matter: a plain number, references into and out of the tree, and a list
// of references, plus a count of its own Awake calls. Comparing pointers shows which references
// moved to the copy and which kept their target.
struct Holder : Component {
    int number = 0;
    Ref<Transform> inner;      // points inside the cloned tree
    Ref<SceneObject> outside;  // points outside it
    std::vector<Ref<Holder>> peers;
    int awakes = 0;
    void Awake() override { ++awakes; }
};

using Clone = testing_support::EngineTest;

TEST_F(Clone, CopiesFieldsAndRemapsReferencesIntoTheClone) {
    SceneObject& other = SceneObject::Create("other");
    SceneObject& src = SceneObject::Create("Pop");
    SceneObject& child = SceneObject::Create("Stick", &src.transform());
    child.transform().setLocalPosition({1, 2, 0});
    auto& h = src.AddComponent<Holder>();
    auto& hc = child.AddComponent<Holder>();
    h.number = 7;
    h.inner = &child.transform();
    h.outside = &other;
    // Points at the child's Holder, so the remapping has to reach references inside a vector too.
    h.peers = {Ref<Holder>(hc)};

    SceneObject& copy = Instantiate(src);
    EXPECT_EQ(copy.name(), "Pop(Clone)");
    auto* ch = copy.GetComponent<Holder>();
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(ch->number, 7);
    EXPECT_EQ(ch->awakes, h.awakes + 1);  // copied, then its own Awake
    Transform* copiedStick = copy.transform().Find("Stick");
    ASSERT_NE(copiedStick, nullptr);
    EXPECT_EQ(copiedStick->localPosition(), Vec3(1, 2, 0));
    EXPECT_EQ(ch->inner.get(), copiedStick);
    EXPECT_EQ(ch->outside.get(), &other);
    ASSERT_EQ(ch->peers.size(), 1u);
    EXPECT_EQ(ch->peers[0].get(), copiedStick->GetComponent<Holder>());
    EXPECT_NE(ch->peers[0].get(), &hc);
}

TEST_F(Clone, ComponentInstantiateReturnsTheMatchingComponentUnderTheParent) {
    SceneObject& parent = SceneObject::Create("parent");
    SceneObject& src = SceneObject::Create("item");
    // Deactivated before the component is added, so the source never wakes and the copied count is
    // 0. The values 0 and 1 below therefore count only the copy's own Awake.
    src.SetActive(false);
    auto& h = src.AddComponent<Holder>();
    h.number = 3;
    Holder& copy = Instantiate(h, &parent.transform());
    EXPECT_EQ(copy.number, 3);
    EXPECT_EQ(copy.transform().parent(), &parent.transform());
    EXPECT_FALSE(copy.gameObject().activeSelf());
    EXPECT_EQ(copy.awakes, 0);  // inactive clones wake when activated
    copy.gameObject().SetActive(true);
    EXPECT_EQ(copy.awakes, 1);
}

}  // namespace
