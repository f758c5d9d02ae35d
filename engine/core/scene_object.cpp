/*
 * Builds and runs the object tree: creating objects, attaching components, switching activity,
 * passing messages by name and looking objects up. An object owns its components and children
 * through unique_ptr, and activeInHierarchy_ caches its own flag combined with its parent's state.
 * SetActive pushes a change down the tree, and component callbacks follow from the cached flag.
 * Messages are resolved through a component's MessageTable, while searches walk the active scene
 * first and the persistent scene second.
 */
#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/engine_internals.h"
#include "engine/core/scene.h"

namespace engine {

SceneObject::SceneObject(std::string name) : Object(std::move(name)) {}
SceneObject::~SceneObject() {
    // Children first, then components, so no component outlives its object's children.
    children_.clear();
    components_.clear();
}

// The transform is attached before anything else and so takes slot 0 of components_, which
// ReplaceTransform and the cloning code rely on.
SceneObject& SceneObject::Create(const std::string& name, Transform* parent) {
    std::unique_ptr<SceneObject> o(new SceneObject(name));
    // Stays good after the moves below: only the owning pointer changes hands, the object keeps
    // its place on the heap.
    SceneObject& ref = *o;
    auto t = std::make_unique<Transform>();
    ref.AttachComponent(std::move(t), MessagesOf<Transform>(), nullptr, true);
    if (parent) {
        SceneObject& p = parent->gameObject();
        ref.parent_ = &p;
        // A new object's own flag is true, so its state in the hierarchy is simply that of the
        // parent.
        ref.SetHierarchyFlag(p.activeInHierarchy_);
        p.children_.push_back(std::move(o));
    } else {
        ref.SetHierarchyFlag(true);
        EngineInternals::AddRoot(EngineInternals::CreationScene(), std::move(o));
    }
    return ref;
}

Scene* SceneObject::scene() const {
    const SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->scene_;
}

// Owner, message table and cloner are set before RefreshActive and ComponentAttached, so both meet
// a wired component. A null cloner marks the component as not copyable: cloning leaves it out with
// a warning.
Component& SceneObject::AttachComponent(std::unique_ptr<Component> c, const MessageTable* table,
                                        std::unique_ptr<Component> (*cloner)(const Component&), bool isTransform) {
    Component& ref = *c;
    ref.owner_ = this;
    ref.messages_ = table;
    ref.cloner_ = cloner;
    ref.isTransform_ = isTransform;
    if (isTransform) {
        transform_ = static_cast<Transform*>(c.get());
        ref.awoken_ = true;
    }
    ref.RefreshActive();
    components_.push_back(std::move(c));
    // Comes after push_back, so the component is already in its object's list when the engine
    // hears of it. The transform is not announced, which is why awoken_ was set by hand above.
    if (!isTransform) EngineInternals::ComponentAttached(ref);
    return ref;
}

// Swaps the transform in slot 0 for another one while pose and watchers carry over. The
// replacement does not pass through ComponentAttached, so its lifecycle flags are set here and
// Awake is called directly, last, once the object is consistent again.
void SceneObject::ReplaceTransform(std::unique_ptr<Component> t) {
    Transform* fresh = static_cast<Transform*>(t.get());
    if (transform_) Transform::Replace(*transform_, *fresh);  // keeps the pose
    fresh->owner_ = this;
    fresh->isTransform_ = true;
    fresh->awoken_ = true;
    fresh->enabledCalled_ = true;
    fresh->started_ = true;
    fresh->RefreshActive();
    if (!components_.empty() && components_[0]->isTransform_) {
        // Moved out first, so that overwriting the slot does not delete the old transform on the
        // spot.
        std::unique_ptr<Component> old = std::move(components_[0]);
        components_[0] = std::move(t);
        old->MarkDestroyed();
        old->RefreshActive();
        EngineInternals::Bury(std::move(old));
    } else {
        components_.insert(components_.begin(), std::move(t));
    }
    // Must precede HierarchyChanged: children reach their parent's matrix through transform(),
    // which reads this pointer.
    transform_ = fresh;
    fresh->HierarchyChanged();  // what hangs below takes its world pose from the new one
    // Awake of a replacing transform (e.g. a rect transform sets up its defaults).
    EngineInternals::CallSafe(*fresh, "Awake", &Component::Awake);
}

// Under an inactive parent only activeSelf_ changes; the combined state stays false and no
// component callbacks run.
void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    UpdateActiveInHierarchy(parentActive);
}

// Recomputes the combined state and hands it to the children. For example, with an active parent
// and activeSelf_ turned off, now is false, so children go inactive while keeping their own
// activeSelf_, and return when this object does.
void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_ && !destroying_;
    bool was = activeInHierarchy_;
    if (now != was) {
        // Goes before the callbacks, so they already see the new state.
        SetHierarchyFlag(now);
        // A copy, because callbacks may add components and reallocate components_ during the loop.
        std::vector<Component*> cs;
        for (auto& c : components_) cs.push_back(c.get());
        for (Component* c : cs) {
            if (!c->alive() || c->isTransform_) continue;
            if (now) EngineInternals::ActivateComponent(*c);
            else {
                EngineInternals::DeactivateComponent(*c);
                EngineInternals::StopAllOf(*c);
            }
        }
    }
    std::vector<SceneObject*> kids;
    for (auto& ch : children_) kids.push_back(ch.get());
    for (SceneObject* ch : kids)
        if (ch->alive()) ch->UpdateActiveInHierarchy(now);
}

void SceneObject::SetHierarchyFlag(bool active) {
    activeInHierarchy_ = active;
    for (auto& c : components_) c->RefreshActive();
}

void SceneObject::SendMessage(const std::string& name, const Value& arg, SendMessageOptions opt) {
    // Refs rather than plain pointers, since a handler may destroy a later receiver; a Ref that
    // gives null is skipped.
    std::vector<Ref<Component>> cs;
    cs.reserve(components_.size());
    for (auto& c : components_) cs.emplace_back(c.get());
    bool any = false;
    for (auto& r : cs) {
        Component* c = r.get();
        if (!c || !c->messages()) continue;
        const MessageHandler* h = c->messages()->Find(name, arg);
        if (!h) continue;
        // Set before the call, so a handler that throws still counts as a receiver. The exception
        // is logged and the remaining components get their turn.
        any = true;
        try {
            h->call(*c, arg);
        } catch (const std::exception& e) {
            Log::Error("exception in message '" + name + "' on '" + this->name() + "': " + e.what());
        } catch (...) {
            Log::Error("unknown exception in message '" + name + "' on '" + this->name() + "'");
        }
    }
    if (!any && opt == SendMessageOptions::RequireReceiver)
        Log::Error("SendMessage " + name + " has no receiver! (object '" + this->name() + "')");
}

void SceneObject::SendMessageUpwards(const std::string& name, const Value& arg, SendMessageOptions opt) {
    Ref<SceneObject> cur(this);
    while (SceneObject* o = cur.get()) {
        // Taken before sending, so the walk goes on to the original parent even if a handler moves
        // or destroys this object.
        Ref<SceneObject> up(o->parent_);
        o->SendMessage(name, arg, SendMessageOptions::DontRequireReceiver);
        cur = up;
    }
    (void)opt;
}

void SceneObject::BroadcastMessage(const std::string& name, const Value& arg, SendMessageOptions opt) {
    SendMessage(name, arg, SendMessageOptions::DontRequireReceiver);
    std::vector<Ref<SceneObject>> kids;
    for (auto& ch : children_) kids.emplace_back(ch.get());
    // The active flag is read just before each child's turn, so a child switched off by an earlier
    // handler is skipped with its subtree.
    for (auto& k : kids)
        if (SceneObject* c = k.get())
            if (c->activeInHierarchy_) c->BroadcastMessage(name, arg, SendMessageOptions::DontRequireReceiver);
    (void)opt;
}

// An empty Value comes back both when no handler exists and when one throws a std::exception; the
// log tells them apart, a warning for the first and an error for the second.
Value SceneObject::InvokeByName(const std::string& name, const Value& arg) {
    for (auto& c : components_) {
        if (!c->alive() || !c->messages()) continue;
        if (const MessageHandler* h = c->messages()->Find(name, arg)) {
            try {
                return h->call(*c, arg);
            } catch (const std::exception& e) {
                Log::Error("exception in '" + name + "' on '" + this->name() + "': " + e.what());
                return {};
            }
        }
    }
    Log::Warning("InvokeByName: no handler '" + name + "' on '" + this->name() + "'");
    return {};
}

namespace {
// Depth first, parent before children. An inactive object ends the search of its whole subtree, as
// nothing below it can be active.
SceneObject* FindByNameIn(SceneObject& o, const std::string& name) {
    if (!o.alive() || !o.activeInHierarchy()) return nullptr;
    if (o.name() == name) return &o;
    for (auto& ch : o.children())
        if (SceneObject* f = FindByNameIn(*ch, name)) return f;
    return nullptr;
}
void CollectTag(SceneObject& o, const std::string& tag, std::vector<SceneObject*>& out) {
    if (!o.alive() || !o.activeInHierarchy()) return;
    if (o.tag() == tag) out.push_back(&o);
    for (auto& ch : o.children()) CollectTag(*ch, tag, out);
}
std::vector<Scene*> LoadedScenes() {
    return {&SceneManager::GetActiveScene(), &SceneManager::PersistentScene()};
}
}  // namespace

// "/Root/A/B" looks for roots named "Root" and follows "A/B" below them. The leading slash ties
// the search to roots; without it, a failed path falls through to a search for an object whose
// name is the full string.
SceneObject* SceneObject::Find(const std::string& nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    if (nameOrPath.find('/') != std::string::npos) {
        std::string path = nameOrPath[0] == '/' ? nameOrPath.substr(1) : nameOrPath;
        size_t slash = path.find('/');
        std::string rootName = path.substr(0, slash);
        for (Scene* s : LoadedScenes())
            for (SceneObject* r : s->GetRootGameObjects()) {
                if (!r->alive() || r->name() != rootName) continue;
                if (slash == std::string::npos) {
                    if (r->activeInHierarchy()) return r;
                    continue;
                }
                // Transform::Find does not look at active flags, so the result is tested here; an
                // inactive hit lets the search go on to the next root.
                if (Transform* t = r->transform().Find(path.substr(slash + 1)))
                    if (t->gameObject().activeInHierarchy()) return &t->gameObject();
            }
        if (nameOrPath[0] == '/') return nullptr;
    }
    for (Scene* s : LoadedScenes())
        for (SceneObject* r : s->GetRootGameObjects())
            if (SceneObject* f = FindByNameIn(*r, nameOrPath)) return f;
    return nullptr;
}

SceneObject* SceneObject::FindWithTag(const std::string& tag) {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<SceneObject*> SceneObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<SceneObject*> out;
    for (Scene* s : LoadedScenes())
        for (SceneObject* r : s->GetRootGameObjects()) CollectTag(*r, tag, out);
    return out;
}

}  // namespace engine
