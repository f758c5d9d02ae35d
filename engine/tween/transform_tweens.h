// Tween shortcuts for transforms: world and local position (whole or per axis), local
// scale, rotation, jumps, shakes, punches and blendable moves. The transform is the
// tween's target: Tweens::Kill(transform) stops them, and they stop silently when it is
// destroyed.
#pragma once
#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace engine {

enum class RotateMode {
    Fast,           // the shortest way to the end angles (never a full turn)
    FastBeyond360,  // from the angles as they read to the end angles as given (-360: a full turn)
    LocalAxisAdd,   // adds the angles about the object's own axes (relative)
};

namespace Tweens {

Tween Move(Transform& t, Vec3 to, float duration, bool snapping = false);
Tween MoveX(Transform& t, float to, float duration, bool snapping = false);
Tween MoveY(Transform& t, float to, float duration, bool snapping = false);
Tween MoveZ(Transform& t, float to, float duration, bool snapping = false);
Tween LocalMove(Transform& t, Vec3 to, float duration, bool snapping = false);
Tween LocalMoveX(Transform& t, float to, float duration, bool snapping = false);
Tween LocalMoveY(Transform& t, float to, float duration, bool snapping = false);
Tween LocalMoveZ(Transform& t, float to, float duration, bool snapping = false);

// Local scale.
Tween Scale(Transform& t, Vec3 to, float duration);
Tween Scale(Transform& t, float uniform, float duration);
Tween ScaleX(Transform& t, float to, float duration);
Tween ScaleY(Transform& t, float to, float duration);
Tween ScaleZ(Transform& t, float to, float duration);

// Euler angles in degrees.
Tween Rotate(Transform& t, Vec3 to, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform& t, Vec3 to, float duration, RotateMode mode = RotateMode::Fast);

// Jumps to `to` in `numJumps` arcs of height `power` (world units up).
Tween Jump(Transform& t, Vec3 to, float power, int numJumps, float duration, bool snapping = false);
Tween LocalJump(Transform& t, Vec3 to, float power, int numJumps, float duration, bool snapping = false);

// Shakes of the local position, local angles and local scale around the value they have
// when the shake starts, ending on it.
// A single strength shakes position in x and y, rotation about z, scale on every axis.
Tween ShakePosition(Transform& t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                    bool snapping = false, bool fadeOut = true);
Tween ShakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                    bool snapping = false, bool fadeOut = true);
Tween ShakeRotation(Transform& t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakeRotation(Transform& t, float duration, float strength = 90, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakeScale(Transform& t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);
Tween ShakeScale(Transform& t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);

// Punches of the local position, local scale and local angles, ending on the start value.
Tween PunchPosition(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1,
                    bool snapping = false);
Tween PunchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

// Moves by an offset that adds up with other blendable tweens running on the same value.
Tween BlendableMoveBy(Transform& t, Vec3 by, float duration, bool snapping = false);
Tween BlendableLocalMoveBy(Transform& t, Vec3 by, float duration, bool snapping = false);
Tween BlendableScaleBy(Transform& t, Vec3 by, float duration);
Tween BlendableLocalRotateBy(Transform& t, Vec3 by, float duration);

}  // namespace Tweens
}  // namespace engine
