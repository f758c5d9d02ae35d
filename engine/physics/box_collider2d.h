// BoxCollider2D: a rectangle of `size` centred on the offset, in the object's local space.
// Added to an object that already shows a picture (a sprite, a UI rectangle), it takes
// that picture's local bounds as its size and offset.
#pragma once
#include <functional>

#include "engine/physics/collider2d.h"

namespace engine {

class SceneObject;

class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void setSize(Vec2 s) { size_ = s; Changed(); }
    void GetShapes(std::vector<ColliderShape2D>& out) const override;
    void Awake() override;

    // Local bounds (centre, size) of what the object shows, used for the size of a box
    // added to it. Drawing modules register one; the first that answers wins.
    using LocalBoundsProvider = std::function<bool(const SceneObject&, Vec2& center, Vec2& size)>;
    static void AddLocalBoundsProvider(LocalBoundsProvider fn);
    static bool LocalBoundsOf(const SceneObject& obj, Vec2& center, Vec2& size);

private:
    Vec2 size_{1, 1};
};

}  // namespace engine
