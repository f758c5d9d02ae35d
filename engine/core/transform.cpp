/*
 * Keeps an object's local pose and derives its world pose from the chain of parents. Rotation is
 * held as a quaternion and as Euler angles, with a validity flag for each form. The world matrix
 * is cached, marked dirty down the tree on a change and rebuilt from the parent's matrix. Watched
 * transforms also enter a shared queue that TakeMoved empties. SetParent moves the owning pointer
 * between child lists and scene roots, then brings pose, activity and callbacks up to date.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine_internals.h"
#include "engine/core/scene.h"

namespace engine {

// Takes over the pose alone. The watch count and queue flag stay behind: a copy marked as queued
// without being in the Moved list would never be added to it.
Transform::Transform(const Transform& o)
    : Component(o), localPosition_(o.localPosition_), localRotation_(o.localRotation_), localEuler_(o.localEuler_),
      localScale_(o.localScale_), eulerValid_(o.eulerValid_), rotationValid_(o.rotationValid_) {}

// The queue holds plain pointers, so a queued transform has to leave it before its memory goes.
Transform::~Transform() {
    if (queued_) std::erase(Moved(), this);
}

std::vector<Transform*>& Transform::Moved() {
    // Outlives every transform, including those torn down at exit.
    static auto* moved = new std::vector<Transform*>();
    return *moved;
}

std::vector<Transform::HierarchyListener>& Transform::Listeners() {
    static std::vector<HierarchyListener> listeners;
    return listeners;
}

void Transform::AddHierarchyListener(HierarchyListener fn) { Listeners().push_back(fn); }

void Transform::TellListeners() {
    for (HierarchyListener fn : Listeners()) fn(*this);
}

Vec3 Transform::localEulerAngles() const {
    if (!eulerValid_) {
        localEuler_ = LocalQuat().eulerAngles();
        eulerValid_ = true;
    }
    return localEuler_;
}

// Keeps the angles exactly as given: a y of 370 reads back as 370, not 10, until the rotation is
// set through a quaternion.
void Transform::setLocalEulerAngles(Vec3 e) {
    localEuler_ = e;
    eulerValid_ = true;
    rotationValid_ = false;
    Touch();
}

// Stores a unit quaternion: (0, 0, 0, 2) has length 2 and becomes (0, 0, 0, 1). A zero quaternion
// becomes the identity instead of dividing by zero.
void Transform::setLocalRotation(Quat q) {
    float n = std::sqrt(Quat::Dot(q, q));
    localRotation_ = n > 0.f ? Quat{q.x / n, q.y / n, q.z / n, q.w / n} : Quat::identity();
    rotationValid_ = true;
    eulerValid_ = false;
    Touch();
}

void Transform::CopyLocalPose(const Transform& o) {
    localPosition_ = o.localPosition_;
    localRotation_ = o.localRotation_;
    localEuler_ = o.localEuler_;
    eulerValid_ = o.eulerValid_;
    rotationValid_ = o.rotationValid_;
    localScale_ = o.localScale_;
    Touch();
}

void Transform::Invalidate(bool force) {
    // Comes before the early return, so a watched transform is queued even when its matrix was
    // already dirty.
    if (watchCount_ > 0 && !queued_) {
        queued_ = true;
        Moved().push_back(this);
    }
    // Relies on a dirty transform having only dirty descendants, so there is nothing left to mark
    // below. force goes past this for the transform itself, not for its children.
    if (worldDirty_ && !force) return;
    worldDirty_ = true;
    if (!owner_) return;  // not attached yet: no children
    for (auto& c : owner_->children()) c->transform().Invalidate(false);
}

// Watches are counted. The first one queues the transform although it has not moved, so its
// current pose is reported by the next TakeMoved.
void Transform::Watch() {
    if (watchCount_++ == 0 && !queued_) {
        queued_ = true;
        Moved().push_back(this);
    }
}

void Transform::Unwatch() {
    if (watchCount_ > 0 && --watchCount_ == 0 && queued_) {
        queued_ = false;
        std::erase(Moved(), this);
    }
}

// Carries pose and watch count across: with two watchers, old drops to zero and leaves the queue,
// while fresh ends at two and is queued.
void Transform::Replace(Transform& old, Transform& fresh) {
    fresh.CopyLocalPose(old);
    int watchers = old.watchCount_;
    while (old.watchCount_ > 0) old.Unwatch();
    for (int i = 0; i < watchers; ++i) fresh.Watch();
}

std::vector<Transform*> Transform::TakeMoved() {
    std::vector<Transform*> out;
    out.swap(Moved());
    for (Transform* t : out) {
        t->queued_ = false;
        // Brings the matrix up to date so the transform is no longer dirty. Left dirty, it could
        // hide behind a dirty ancestor, and that ancestor's next move would stop in Invalidate
        // before queueing it again.
        t->localToWorldMatrix();
    }
    return out;
}

Transform* Transform::parent() const {
    SceneObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

int Transform::childCount() const { return static_cast<int>(gameObject().children().size()); }

Transform* Transform::GetChild(int index) const {
    auto& ch = gameObject().children();
    if (index < 0 || index >= static_cast<int>(ch.size())) return nullptr;
    return &ch[static_cast<size_t>(index)]->transform();
}

// Takes the first living child with a matching name at each level and does not go back to try a
// namesake. Empty parts are skipped, so "A//B" equals "A/B"; an empty path gives this transform,
// and "/" alone gives null.
Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) {
            const Transform* next = nullptr;
            for (auto& c : cur->gameObject().children())
                if (c->alive() && c->name() == part) { next = &c->transform(); break; }
            cur = next;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur == this && !path.empty() ? nullptr : cur);
}

// Returns 0 also when the object is in no scene or is not found in the list.
int Transform::GetSiblingIndex() const {
    SceneObject& o = gameObject();
    if (o.parent()) {
        auto& ch = o.parent()->children();
        for (size_t i = 0; i < ch.size(); ++i)
            if (ch[i].get() == &o) return static_cast<int>(i);
        return 0;
    }
    Scene* s = o.scene();
    if (!s) return 0;
    auto roots = s->GetRootGameObjects();
    for (size_t i = 0; i < roots.size(); ++i)
        if (roots[i] == &o) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    SceneObject& o = gameObject();
    std::vector<std::unique_ptr<SceneObject>>* list = nullptr;
    if (o.parent()) list = const_cast<std::vector<std::unique_ptr<SceneObject>>*>(&o.parent()->children());
    else if (o.scene_) list = &o.scene_->roots_;
    if (!list) return;
    auto it = std::find_if(list->begin(), list->end(), [&](auto& p) { return p.get() == &o; });
    if (it == list->end()) return;
    // Ownership is taken out first, so erasing the slot does not delete the object.
    std::unique_ptr<SceneObject> self = std::move(*it);
    list->erase(it);
    // The index counts places after the removal: moving a to 1 in a, b, c first leaves b, c and
    // then gives b, a, c. Larger values end up last, which SetAsLastSibling uses.
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, std::move(self));
    TellListeners();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// Counts a transform as its own child, so SetParent's check also refuses making an object its own
// parent.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == &other) return true;
    return false;
}

Transform& Transform::root() const {
    const Transform* t = this;
    while (t->parent()) t = t->parent();
    return const_cast<Transform&>(*t);
}

// Takes the first child each time, because a detached child leaves the list and the next one moves
// up.
void Transform::DetachChildren() {
    while (childCount() > 0) GetChild(0)->SetParent(nullptr, true);
}

static void NotifyParentChanged(SceneObject& o) {
    std::vector<Component*> cs;
    for (auto& c : o.components()) cs.push_back(c.get());
    for (Component* c : cs)
        if (c->alive()) EngineInternals::CallSafe(*c, "OnTransformParentChanged", &Component::OnTransformParentChanged);
    for (auto& ch : o.children()) NotifyParentChanged(*ch);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    SceneObject& self = gameObject();
    if (newParent == parent()) return;
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("SetParent: '" + self.name() + "' cannot become a child of its own descendant");
        return;
    }
    // World pose and scene are read before detaching, as both are found through the old parent
    // chain.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    Scene* scene = self.scene();
    TellListeners();
    std::unique_ptr<SceneObject> owned = EngineInternals::DetachFromParent(self);
    if (!owned) return;
    if (newParent) {
        SceneObject& np = newParent->gameObject();
        self.parent_ = &np;
        // Only roots carry a scene pointer; a child finds its scene through its root.
        self.scene_ = nullptr;
        np.children_.push_back(std::move(owned));
    } else {
        EngineInternals::AddRoot(scene ? *scene : EngineInternals::CreationScene(), std::move(owned));
    }
    HierarchyChanged();
    TellListeners();
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        // Divides the old world scale by the new parent's: 6 under a parent scale of 2 gives a
        // local 3. On an axis where the parent's scale is 0, the world value is kept as it is.
        Vec3 ps = newParent ? newParent->lossyScale() : Vec3::one();
        auto div = [](float a, float b) { return b == 0.f ? a : a / b; };
        setLocalScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
    }
    bool parentActive = newParent ? newParent->gameObject().activeInHierarchy() : true;
    // Runs after the pose is settled, so callbacks caused by the change of activity see the final
    // position.
    self.UpdateActiveInHierarchy(parentActive);
    NotifyParentChanged(self);
}

// Asking the parent for its matrix updates the ancestors first, so a clean transform has clean
// ancestors. Invalidate's early return depends on this.
void Transform::RebuildWorld() const {
    const Transform* p = parent();
    world_ = p ? p->localToWorldMatrix() * localMatrix() : localMatrix();
    worldDirty_ = false;
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->localToWorldMatrix().MultiplyPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 pos) {
    const Transform* p = parent();
    setLocalPosition(p ? p->worldToLocalMatrix().MultiplyPoint(pos) : pos);
}

// Ancestor rotations are multiplied on the left, from the nearest parent up to the root.
Quat Transform::rotation() const {
    Quat q = LocalQuat();
    for (const Transform* p = parent(); p; p = p->parent()) q = p->LocalQuat() * q;
    return q;
}

// World rotation is parent times local, so local is the parent's inverse times the wanted world
// rotation.
void Transform::setRotation(Quat q) {
    const Transform* p = parent();
    setLocalRotation(p ? p->rotation().inverse() * q : q);
}

// Multiplies scales axis by axis and ignores rotation: an x of 2 under a parent x of 3 gives 6,
// even if the child is turned.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* p = parent(); p; p = p->parent()) s = Vec3::Scale(s, p->localScale_);
    return s;
}

}  // namespace engine
