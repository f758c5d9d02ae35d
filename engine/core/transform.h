// Transform: position, rotation and scale of a scene object relative to its parent,
// and the object's place among its siblings. Every scene object has exactly one.
#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Transform : public Component {
public:
    Transform() = default;
    // A copy has the pose but not the place: its world matrix is worked out afresh.
    Transform(const Transform& o);
    ~Transform() override;

    // Hierarchy
    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    void setParent(Transform* parent) { SetParent(parent, true); }
    int childCount() const;
    Transform* GetChild(int index) const;
    // Relative path of child names separated by '/', e.g. "Mask/Content".
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform& other) const;
    Transform& root() const;
    void DetachChildren();

    // Local pose
    // The rotation is kept as a quaternion. Euler angles read back as they were set;
    // after a rotation set as a quaternion they are derived from it when asked. Angles
    // set as Euler angles are turned into the quaternion only when it is read, so a
    // rotation set several times a frame (tweens) costs one conversion.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; Touch(); }
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(Vec3 e);
    Quat localRotation() const { return LocalQuat(); }
    void setLocalRotation(Quat q);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; Touch(); }
    // Takes position, rotation (with its Euler angles as set) and scale of `o`.
    void CopyLocalPose(const Transform& o);

    // World pose
    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 e) { setRotation(Quat::Euler(e)); }
    Vec3 lossyScale() const;

    // Cached until this transform or one above it changes pose or parent.
    const Mat4& localToWorldMatrix() const {
        if (worldDirty_) RebuildWorld();
        return world_;
    }
    Mat4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Mat4 localMatrix() const { return Mat4::TRS(localPosition_, LocalQuat(), localScale_); }
    Vec3 TransformPoint(Vec3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
    Vec3 InverseTransformPoint(Vec3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
    Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 TransformVector(Vec3 v) const { return localToWorldMatrix().MultiplyVector(v); }
    Vec3 InverseTransformVector(Vec3 v) const { return worldToLocalMatrix().MultiplyVector(v); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    Vec3 right() const { return rotation() * Vec3::right(); }

    void Translate(Vec3 d) { setPosition(position() + d); }
    void Rotate(Vec3 eulerDeg) { setLocalEulerAngles(localEulerAngles() + eulerDeg); }

    // Counts every change of this transform's local pose (cheap change detection).
    unsigned version() const { return version_; }
    // Counts every pose or parent change of any transform (lets caches of world poses,
    // such as the physics colliders, skip work when nothing moved).
    static unsigned long long globalVersion() { return globalVersion_; }

    // Change notices for watchers of world poses (the physics world): a watched
    // transform whose world pose may have changed (its own pose, an ancestor's, or its
    // parent) is queued once until the queue is taken. Watching nests (a count).
    void Watch();
    void Unwatch();
    // Hands over the queue; each transform in it has its world matrix worked out again
    // (so the next change queues it again).
    static std::vector<Transform*> TakeMoved();
    static bool AnyMoved() { return !Moved().empty(); }

    // Called for a transform whose place among its siblings or whose parent is about to
    // change or just changed (both sides of a move): lets caches built over the
    // hierarchy (the UI draw lists) go stale only where it changed.
    using HierarchyListener = void (*)(Transform&);
    static void AddHierarchyListener(HierarchyListener fn);

    // Internal: `fresh` replaces `old` on its object (watchers move over).
    static void Replace(Transform& old, Transform& fresh);
    // Internal: the object's place in the hierarchy changed (new parent, new transform).
    void HierarchyChanged() {
        ++globalVersion_;
        Invalidate(true);
    }

protected:
    void Touch() {
        ++version_;
        ++globalVersion_;
        if (!worldDirty_) Invalidate(false);
    }

private:
    // Marks the world matrix of this transform and of everything under it stale; stops
    // at a stale transform (everything under a stale transform is stale too).
    void Invalidate(bool force);
    void RebuildWorld() const;
    const Quat& LocalQuat() const {
        if (!rotationValid_) {
            localRotation_ = Quat::Euler(localEuler_);
            rotationValid_ = true;
        }
        return localRotation_;
    }
    static std::vector<Transform*>& Moved();
    static std::vector<HierarchyListener>& Listeners();
    void TellListeners();

    Vec3 localPosition_{};
    // At least one of the two is valid at any time.
    mutable Quat localRotation_{};
    mutable Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
    unsigned version_ = 0;
    mutable bool eulerValid_ = true;
    mutable bool rotationValid_ = true;
    mutable bool worldDirty_ = true;
    bool queued_ = false;
    int watchCount_ = 0;
    mutable Mat4 world_;
    static inline unsigned long long globalVersion_ = 0;
};

}  // namespace engine
