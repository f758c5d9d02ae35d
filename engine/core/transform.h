// Transform: position, rotation and scale of a scene object relative to its parent,
// and the object's place among its siblings. Every scene object has exactly one.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Transform : public Component {
public:
    Transform() = default;
    Transform(const Transform&) = default;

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
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; Touch(); }
    Vec3 localEulerAngles() const { return localEuler_; }
    void setLocalEulerAngles(Vec3 e) { localEuler_ = e; Touch(); }
    Quat localRotation() const { return Quat::Euler(localEuler_); }
    void setLocalRotation(Quat q) { localEuler_ = q.eulerAngles(); Touch(); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; Touch(); }

    // World pose
    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 e) { setRotation(Quat::Euler(e)); }
    Vec3 lossyScale() const;

    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Mat4 localMatrix() const { return Mat4::TRS(localPosition_, localRotation(), localScale_); }
    Vec3 TransformPoint(Vec3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
    Vec3 InverseTransformPoint(Vec3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
    Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 TransformVector(Vec3 v) const { return localToWorldMatrix().MultiplyVector(v); }
    Vec3 InverseTransformVector(Vec3 v) const { return worldToLocalMatrix().MultiplyVector(v); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    Vec3 right() const { return rotation() * Vec3::right(); }

    void Translate(Vec3 d) { setPosition(position() + d); }
    void Rotate(Vec3 eulerDeg) { setLocalEulerAngles(localEuler_ + eulerDeg); }

    // Counts every change of this transform's local pose (cheap change detection).
    unsigned version() const { return version_; }
    // Counts every pose or parent change of any transform (lets caches of world poses,
    // such as the physics colliders, skip work when nothing moved).
    static unsigned long long globalVersion() { return globalVersion_; }

protected:
    void Touch() { ++version_; ++globalVersion_; }

private:
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
    unsigned version_ = 0;
    static inline unsigned long long globalVersion_ = 0;
};

}  // namespace engine
