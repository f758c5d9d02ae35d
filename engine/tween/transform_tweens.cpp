/*
 * Builds the tweens that move, turn and scale a Transform. Small getter and setter functions name
 * the property, and shared builders wrap them in closures for a generic value tween or for a jump,
 * shake, punch or blend plugin. Rotation has its own plugin, because angles need a choice of
 * direction and sometimes quaternions. Every builder ends in Targeted, which ties the tween to the
 * transform that its closures or plugin point to.
 */
#include "engine/tween/transform_tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/motion_plugins.h"
#include "engine/tween/value_plugin.h"

namespace engine {

namespace {

// The tween checks the transform's life before every call, so a raw pointer in the
// closures is never used after the transform is gone.
Tween Targeted(Tween t, Transform& tr, bool snapping = false) {
    // Setting the target is what makes the raw pointers usable, so each tween built here has to
    // pass through this function.
    t.SetTarget(tr);
    if (snapping) t.SetSnapping(true);
    return t;
}

Tween Vec3Tween(Transform& tr, Vec3 (*get)(Transform&), void (*set)(Transform&, Vec3), Vec3 to, float d,
                bool snapping) {
    Transform* p = &tr;
    // get and set are plain function pointers copied into the closures, so one builder serves
    // position, local position and scale alike.
    return Targeted(Tweens::To<Vec3>([p, get] { return get(*p); }, [p, set](Vec3 v) { set(*p, v); }, to, d), tr,
                    snapping);
}

Tween AxisTween(Transform& tr, Vec3 (*get)(Transform&), void (*set)(Transform&, Vec3), int axis, float to,
                float d, bool snapping) {
    Transform* p = &tr;
    return Targeted(Tweens::To<float>([p, get, axis] { return get(*p)[axis]; },
                                      [p, get, set, axis](float v) {
                                          // Re-reads the vector at each step and replaces one
                                          // component, so separate tweens on x and y of the same
                                          // transform can run together without undoing each other.
                                          Vec3 cur = get(*p);
                                          cur[axis] = v;
                                          set(*p, cur);
                                      },
                                      to, d),
                    tr, snapping);
}

Vec3 GetPos(Transform& t) { return t.position(); }
void SetPos(Transform& t, Vec3 v) { t.setPosition(v); }
Vec3 GetLocalPos(Transform& t) { return t.localPosition(); }
void SetLocalPos(Transform& t, Vec3 v) { t.setLocalPosition(v); }
Vec3 GetScale(Transform& t) { return t.localScale(); }
void SetScale(Transform& t, Vec3 v) { t.setLocalScale(v); }
Vec3 GetLocalEuler(Transform& t) { return t.localEulerAngles(); }
void SetLocalEuler(Transform& t, Vec3 v) { t.setLocalEulerAngles(v); }

Vec3 Wrap360(Vec3 e) { return {Mathf::Repeat(e.x, 360.f), Mathf::Repeat(e.y, 360.f), Mathf::Repeat(e.z, 360.f)}; }
// Compares the DeltaAngle from 0 instead of the raw angle, and the tolerance of 0.0001 degrees
// absorbs rounding in angles read back from the transform.
bool FlatAngle(float a) { return std::fabs(Mathf::DeltaAngle(0.f, a)) < 1e-4f; }

// Interpolates Euler angles per component, or composes quaternions when a local-axis add involves
// more than z. Startup or a successful MakeFrom must set the range before Apply or Distance is
// used.
class RotatePlugin final : public TweenPlugin {
public:
    RotatePlugin(Transform* t, bool local, Vec3 to, RotateMode mode) : t_(t), local_(local), arg_(to), mode_(mode) {}

    void Startup(bool relative) override {
        Vec3 cur = Current();
        // Kept as the fixed base of the quaternion path: Apply always composes from it, so
        // rounding doesn't build up from step to step.
        startQ_ = local_ ? t_->localRotation() : t_->rotation();
        // An add about local axes is plain angle arithmetic when only z turns.
        byQuat_ = mode_ == RotateMode::LocalAxisAdd &&
                  !(FlatAngle(cur.x) && FlatAngle(cur.y) && FlatAngle(arg_.x) && FlatAngle(arg_.y));
        // Adds the angles as given, without seeking a shorter way, so a z of 720 makes two full
        // turns. A relative tween takes this branch in whatever mode.
        if (relative || mode_ == RotateMode::LocalAxisAdd) {
            start_ = cur;
            end_ = cur + arg_;
        } else if (mode_ == RotateMode::FastBeyond360) {
            // Only the start is wrapped. The end stays as asked, so going from 0 to 720 turns
            // twice.
            start_ = Wrap360(cur);
            end_ = arg_;
        } else {
            start_ = cur;
            // Takes the shorter way on each axis: from 350 to 10 the difference is +20, so the end
            // becomes 370 and the motion doesn't run back through 180.
            end_ = {cur.x + Mathf::DeltaAngle(cur.x, arg_.x), cur.y + Mathf::DeltaAngle(cur.y, arg_.y),
                    cur.z + Mathf::DeltaAngle(cur.z, arg_.z)};
            finalValue_ = arg_;  // the angles as asked, not an equivalent past 360
            exactEnd_ = true;
        }
    }
    bool MakeFrom(bool relative) override {
        // Refused before any state is touched. Apply may need the start quaternion for this mode,
        // and that is set only in Startup.
        if (mode_ == RotateMode::LocalAxisAdd) return false;
        Vec3 cur = Current();
        start_ = relative ? cur + arg_ : arg_;
        // As in Startup, but with the current angles as the destination: a start of 350 and a
        // current angle of 10 give an end of 370. Relative starts and other modes run straight to
        // the current angles.
        if (mode_ == RotateMode::Fast && !relative)
            end_ = {start_.x + Mathf::DeltaAngle(start_.x, cur.x), start_.y + Mathf::DeltaAngle(start_.y, cur.y),
                    start_.z + Mathf::DeltaAngle(start_.z, cur.z)};
        else
            end_ = cur;
        // Finishing on the angles read here restores the original pose exactly, where the computed
        // end might be 370 instead of 10.
        finalValue_ = cur;
        exactEnd_ = true;
        // Shows the starting pose at once instead of waiting for the first Apply. The current
        // angles must be read before this write, since it replaces them.
        Write(start_);
        return true;
    }
    void Apply(float eased, int increments) override {
        float u = eased + static_cast<float>(increments);
        if (byQuat_) {
            // Multiplying on the right turns about the object's own axes. The angles are scaled by
            // u before conversion, so increments and overshoot carry on past the asked turn.
            Quat q = startQ_ * Quat::Euler(arg_ * u);
            if (local_) t_->setLocalRotation(q); else t_->setRotation(q);
            return;
        }
        // Valid only for the plain end. With increments, or an eased value beyond 1, the angles
        // must continue past the range, so the general formula applies.
        if (exactEnd_ && eased == 1.f && increments == 0) {
            Write(finalValue_);
            return;
        }
        Write(start_ + (end_ - start_) * u);
    }
    float Distance() const override {
        Vec3 d = end_ - start_;
        // The largest change on a single axis, in degrees: (0, 90, 30) counts as 90. The
        // local-axis add sets start_ and end_ as well, so this also holds on the quaternion path.
        return std::max({std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)});
    }

private:
    Vec3 Current() const { return local_ ? t_->localEulerAngles() : t_->eulerAngles(); }
    void Write(Vec3 e) {
        if (local_) t_->setLocalEulerAngles(e); else t_->setEulerAngles(e);
    }
    // Not owned; it stays usable only through the target set by Rotate and LocalRotate.
    Transform* t_;
    bool local_;
    Vec3 arg_;
    RotateMode mode_;
    // finalValue_ is meaningful only while exactEnd_ is set.
    Vec3 start_, end_, finalValue_;
    Quat startQ_;
    bool byQuat_ = false;
    bool exactEnd_ = false;
};

// Leaves z at 0, so a position shake of a single strength stays in the xy plane.
Vec3 Uniform2(float s) { return {s, s, 0}; }

}  // namespace

namespace Tweens {

Tween Move(Transform& t, Vec3 to, float d, bool snap) { return Vec3Tween(t, GetPos, SetPos, to, d, snap); }
// The number after the setter is the component index used by AxisTween: 0 for x, 1 for y, 2 for z.
Tween MoveX(Transform& t, float to, float d, bool snap) { return AxisTween(t, GetPos, SetPos, 0, to, d, snap); }
Tween MoveY(Transform& t, float to, float d, bool snap) { return AxisTween(t, GetPos, SetPos, 1, to, d, snap); }
Tween MoveZ(Transform& t, float to, float d, bool snap) { return AxisTween(t, GetPos, SetPos, 2, to, d, snap); }
Tween LocalMove(Transform& t, Vec3 to, float d, bool snap) {
    return Vec3Tween(t, GetLocalPos, SetLocalPos, to, d, snap);
}
Tween LocalMoveX(Transform& t, float to, float d, bool snap) {
    return AxisTween(t, GetLocalPos, SetLocalPos, 0, to, d, snap);
}
Tween LocalMoveY(Transform& t, float to, float d, bool snap) {
    return AxisTween(t, GetLocalPos, SetLocalPos, 1, to, d, snap);
}
Tween LocalMoveZ(Transform& t, float to, float d, bool snap) {
    return AxisTween(t, GetLocalPos, SetLocalPos, 2, to, d, snap);
}

Tween Scale(Transform& t, Vec3 to, float d) { return Vec3Tween(t, GetScale, SetScale, to, d, false); }
// Scales z along with x and y, so flat objects change their z scale too.
Tween Scale(Transform& t, float s, float d) { return Scale(t, Vec3{s, s, s}, d); }
Tween ScaleX(Transform& t, float to, float d) { return AxisTween(t, GetScale, SetScale, 0, to, d, false); }
Tween ScaleY(Transform& t, float to, float d) { return AxisTween(t, GetScale, SetScale, 1, to, d, false); }
Tween ScaleZ(Transform& t, float to, float d) { return AxisTween(t, GetScale, SetScale, 2, to, d, false); }

Tween Rotate(Transform& t, Vec3 to, float d, RotateMode mode) {
    // The false selects world rotation; LocalRotate passes true. Snapping is left at its default
    // of off.
    return Targeted(Custom(std::make_unique<RotatePlugin>(&t, false, to, mode), d), t);
}
Tween LocalRotate(Transform& t, Vec3 to, float d, RotateMode mode) {
    return Targeted(Custom(std::make_unique<RotatePlugin>(&t, true, to, mode), d), t);
}

Tween Jump(Transform& t, Vec3 to, float power, int jumps, float d, bool snap) {
    Transform* p = &t;
    // The arc is added to world y here, and to y in the parent's space in LocalJump.
    return Targeted(Custom(std::make_unique<JumpPlugin>([p] { return p->position(); },
                                                        [p](Vec3 v) { p->setPosition(v); }, to, power, jumps),
                           d),
                    t, snap);
}
Tween LocalJump(Transform& t, Vec3 to, float power, int jumps, float d, bool snap) {
    Transform* p = &t;
    return Targeted(Custom(std::make_unique<JumpPlugin>([p] { return p->localPosition(); },
                                                        [p](Vec3 v) { p->setLocalPosition(v); }, to, power, jumps),
                           d),
                    t, snap);
}

namespace {
Tween Shake(Transform& t, Vec3 (*get)(Transform&), void (*set)(Transform&, Vec3), float d, Vec3 strength,
            int vibrato, float randomness, bool snap, bool fadeOut) {
    Transform* p = &t;
    // The duration is passed twice: the plugin derives its stroke count from it, and Custom sets
    // the tween's length. The two must agree for `vibrato` to mean strokes per second.
    return Targeted(Custom(std::make_unique<ShakePlugin>([p, get] { return get(*p); },
                                                         [p, set](Vec3 v) { set(*p, v); }, d, strength, vibrato,
                                                         randomness, fadeOut),
                           d),
                    t, snap);
}
Tween Punch(Transform& t, Vec3 (*get)(Transform&), void (*set)(Transform&, Vec3), Vec3 punch, float d,
            int vibrato, float elasticity, bool snap) {
    Transform* p = &t;
    // The plugin needs the duration for its swing count, just as Shake does.
    return Targeted(Custom(std::make_unique<PunchPlugin>([p, get] { return get(*p); },
                                                         [p, set](Vec3 v) { set(*p, v); }, d, punch, vibrato,
                                                         elasticity),
                           d),
                    t, snap);
}
Tween Blend(Transform& t, Vec3 (*get)(Transform&), void (*set)(Transform&, Vec3), Vec3 by, float d, bool snap) {
    Transform* p = &t;
    // Unlike the shake and punch plugins, this one isn't given the duration, which goes only to
    // Custom.
    return Targeted(Custom(std::make_unique<BlendablePlugin<Vec3>>([p, get] { return get(*p); },
                                                                   [p, set](Vec3 v) { set(*p, v); }, by),
                           d),
                    t, snap);
}
}  // namespace

Tween ShakePosition(Transform& t, float d, Vec3 s, int v, float r, bool snap, bool fade) {
    // Works on the local position, so a moving parent still carries the object while it shakes.
    return Shake(t, GetLocalPos, SetLocalPos, d, s, v, r, snap, fade);
}
Tween ShakePosition(Transform& t, float d, float s, int v, float r, bool snap, bool fade) {
    return ShakePosition(t, d, Uniform2(s), v, r, snap, fade);
}
Tween ShakeRotation(Transform& t, float d, Vec3 s, int v, float r, bool fade) {
    // The strengths are degrees added to the local Euler angles; snapping is fixed to off.
    return Shake(t, GetLocalEuler, SetLocalEuler, d, s, v, r, false, fade);
}
Tween ShakeRotation(Transform& t, float d, float s, int v, float r, bool fade) {
    // A single strength turns only z: with x and y at 0, a strength of 30 keeps the swing within
    // 30 degrees either way.
    return ShakeRotation(t, d, Vec3{0, 0, s}, v, r, fade);
}
Tween ShakeScale(Transform& t, float d, Vec3 s, int v, float r, bool fade) {
    return Shake(t, GetScale, SetScale, d, s, v, r, false, fade);
}
Tween ShakeScale(Transform& t, float d, float s, int v, float r, bool fade) {
    // Equal strengths don't mean a uniform scale, because ShakePlugin uses a cosine for x, a sine
    // for y and a second angle for z.
    return ShakeScale(t, d, Vec3{s, s, s}, v, r, fade);
}

Tween PunchPosition(Transform& t, Vec3 punch, float d, int v, float e, bool snap) {
    return Punch(t, GetLocalPos, SetLocalPos, punch, d, v, e, snap);
}
Tween PunchScale(Transform& t, Vec3 punch, float d, int v, float e) {
    return Punch(t, GetScale, SetScale, punch, d, v, e, false);
}
Tween PunchRotation(Transform& t, Vec3 punch, float d, int v, float e) {
    // With 5 strokes and elasticity 1, a punch of 30 about z peaks at +30, -22.5, +15 and -7.5
    // degrees from the start.
    return Punch(t, GetLocalEuler, SetLocalEuler, punch, d, v, e, false);
}

Tween BlendableMoveBy(Transform& t, Vec3 by, float d, bool snap) { return Blend(t, GetPos, SetPos, by, d, snap); }
Tween BlendableLocalMoveBy(Transform& t, Vec3 by, float d, bool snap) {
    return Blend(t, GetLocalPos, SetLocalPos, by, d, snap);
}
Tween BlendableScaleBy(Transform& t, Vec3 by, float d) { return Blend(t, GetScale, SetScale, by, d, false); }
Tween BlendableLocalRotateBy(Transform& t, Vec3 by, float d) {
    // Blends over the three local Euler angles as a plain vector, without RotatePlugin's
    // quaternion path or its choice of the shorter way.
    return Blend(t, GetLocalEuler, SetLocalEuler, by, d, false);
}

}  // namespace Tweens
}  // namespace engine
