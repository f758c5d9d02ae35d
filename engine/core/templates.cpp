/*
 * Makes object trees, either by running a builder registered under a name or by copying an
 * existing object. Both run inside a BuildScope, so component callbacks wait until the tree is
 * complete. A clone first lists the source's objects and components in a CloneContext, fills in
 * their counterparts while copying, and then runs the fixups and settles the active flags. When a
 * build yields nothing, an empty object is returned in its place, so callers get a valid
 * reference.
 */
#include "engine/core/templates.h"

#include <map>

#include "engine/core/engine.h"
#include "engine/core/engine_internals.h"
#include "engine/core/scene_object.h"

namespace engine {

namespace {
// A function-local static is built on first use, so a TemplateRegistrar in another file can
// register during static initialisation whatever the order.
std::map<std::string, TemplatePtr>& Registry() {
    static std::map<std::string, TemplatePtr> r;
    return r;
}
}  // namespace

namespace Templates {
// Registering a name again replaces its entry; a TemplatePtr obtained earlier keeps the previous
// template alive.
void Register(const std::string& name, TemplateBuilder builder) {
    Registry()[name] = std::make_shared<Template>(name, std::move(builder));
}
TemplatePtr Find(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}
std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (auto& [n, t] : Registry()) out.push_back(n);
    return out;
}
}  // namespace Templates

SceneObject& Instantiate(const Template& t, Transform* parent, bool worldPositionStays) {
    BuildScope scope;
    SceneObject* root = nullptr;
    Engine::SafeCall("template builder", [&] { root = &t.builder()(parent); });
    if (!root) {
        Log::Error("template '" + t.name() + "' failed to build; an empty object stands in");
        root = &SceneObject::Create(t.name(), parent);
    }
    // Only for builders that did not attach their root to the given parent; worldPositionStays has
    // no effect otherwise.
    if (parent && root->transform().parent() != parent) root->transform().SetParent(parent, worldPositionStays);
    return *root;
}

SceneObject& Instantiate(const TemplatePtr& t, Transform* parent, bool worldPositionStays) {
    if (!t) {
        Log::Error("Instantiate: the template is null");
        return SceneObject::Create("Missing Template", parent);
    }
    return Instantiate(*t, parent, worldPositionStays);
}

SceneObject& Instantiate(const Template& t, Vec3 position, Transform* parent) {
    SceneObject& o = Instantiate(t, parent, false);
    o.transform().setPosition(position);
    return o;
}

class CloneBuilder {
public:
    // Enters the whole source tree with null values before copying. A null entry thus means
    // "inside the tree, no copy yet", while a missing key means the pointer leads outside it.
    static void CollectKeys(const SceneObject& o, CloneContext& ctx) {
        ctx.map[&o] = nullptr;
        for (auto& c : o.components()) ctx.map[c.get()] = nullptr;
        for (auto& ch : o.children()) CollectKeys(*ch, ctx);
    }
    static SceneObject& CloneTree(const SceneObject& src, Transform* parent, CloneContext& ctx, const std::string& name) {
        SceneObject& dst = SceneObject::Create(name, parent);
        dst.setTag(src.tag());
        dst.setLayer(src.layer());
        ctx.map[&src] = &dst;
        // The transform: copy the pose (and subclass fields when it is a subclass).
        const Component& st = *src.components()[0];
        // Create already supplied a plain Transform, so only a subclass has to be cloned and
        // swapped in.
        if (st.cloner_ && typeid(st) != typeid(Transform)) {
            std::unique_ptr<Component> t = st.cloner_(st);
            // ReplaceTransform does not set these two, unlike AttachComponent, so they are carried
            // over here.
            t->messages_ = st.messages_;
            t->cloner_ = st.cloner_;
            dst.ReplaceTransform(std::move(t));
        }
        {
            // Needed even after a swap: ReplaceTransform gives the new transform the pose of the
            // one it replaces, here the blank pose of a new object.
            dst.transform().setLocalPosition(src.transform().localPosition());
            dst.transform().setLocalEulerAngles(src.transform().localEulerAngles());
            dst.transform().setLocalScale(src.transform().localScale());
        }
        // Recorded after the swap, when transform() returns the final one.
        ctx.map[&src.transform()] = &dst.transform();
        // Slot 0 is the transform, already dealt with.
        for (size_t i = 1; i < src.components().size(); ++i) {
            const Component& c = *src.components()[i];
            if (!c.alive()) continue;
            if (!c.cloner_) {
                Log::Warning("Instantiate: a component of '" + src.name() + "' cannot be copied; it is left out");
                continue;
            }
            std::unique_ptr<Component> copy = c.cloner_(c);
            copy->frameCalls_ = c.frameCalls_;
            Component& attached = dst.AttachComponent(std::move(copy), c.messages_, c.cloner_, false);
            ctx.map[&c] = &attached;
        }
        for (auto& ch : src.children())
            if (ch->alive()) CloneTree(*ch, &dst.transform(), ctx, ch->name());
        // Active flag last, so children were created under an active parent chain.
        dst.activeSelf_ = src.activeSelf();
        dst.SetHierarchyFlag(dst.activeSelf_ && (parent ? parent->gameObject().activeInHierarchy() : true));
        return dst;
    }
    // Recomputes flags from the top down without callbacks. CloneTree sets an object's flag after
    // its children were made, so a child with its own flag on under a switched-off parent still
    // reads as active until this pass corrects it.
    static void FixActive(SceneObject& o, bool parentActive) {
        o.SetHierarchyFlag(parentActive && o.activeSelf_);
        for (auto& ch : o.children_) FixActive(*ch, o.activeInHierarchy_);
    }
};

SceneObject& Instantiate(const SceneObject& original, Transform* parent, bool worldPositionStays) {
    BuildScope scope;
    CloneContext ctx;
    CloneBuilder::CollectKeys(original, ctx);
    // Saved and restored, so a clone started during another clone gives the outer context back.
    CloneContext* prev = CloneContext::Current();
    CloneContext::Current() = &ctx;
    SceneObject* made = nullptr;
    Engine::SafeCall("clone", [&] { made = &CloneBuilder::CloneTree(original, nullptr, ctx, original.name() + "(Clone)"); });
    CloneContext::Current() = prev;
    // Waits until the whole tree is mapped, so a reference to an object copied later can be
    // resolved too.
    for (auto& f : ctx.fixups) f();
    if (!made) made = &SceneObject::Create(original.name() + "(Clone)");
    if (parent) {
        made->transform().SetParent(parent, worldPositionStays);
    }
    CloneBuilder::FixActive(*made, parent ? parent->gameObject().activeInHierarchy() : true);
    return *made;
}

// Finds the counterpart by slot, then by exact type. If the source holds Transform, A, B and A
// cannot be copied, B moves from slot 2 to slot 1; slot 2 is then out of range and the type search
// finds it.
Component& InstantiateComponentClone(const Component& component, Transform* parent, bool worldPositionStays) {
    const SceneObject& src = component.gameObject();
    size_t index = 0;
    for (size_t i = 0; i < src.components().size(); ++i)
        if (src.components()[i].get() == &component) index = i;
    SceneObject& copy = Instantiate(src, parent, worldPositionStays);
    // Components that could not be copied shift indices; find by type from the index down.
    const auto& cs = copy.components();
    if (index < cs.size()) {
        Component& at = *cs[index];
        if (typeid(at) == typeid(component)) return at;
    }
    for (auto& c : cs) {
        Component& each = *c;
        if (typeid(each) == typeid(component)) return each;
    }
    return copy.transform();
}

}  // namespace engine
