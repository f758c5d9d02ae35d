/*
 * Moves the main camera between three fixed sizes at a constant speed. Start takes the camera's
 * own size as the middle one; each frame Update passes the live size and wheel value through Step
 * and writes the result back. Step is a small state machine: scaleState is the resting size last
 * reached, scaleType the move under way, and the wheel is not read again until that move has
 * ended.
 */
#include "src/core/scene_scale_controller.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"

void SceneScaleController::Start() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    normalCameraSize = cam->orthographicSize;
    minCameraSize = normalCameraSize - cScaleRange;
    maxCameraSize = normalCameraSize + cScaleRange;
}

float SceneScaleController::Step(float size, float wheel) {
    using T = SceneScaleType;
    using S = SceneScaleState;
    switch (scaleType) {
        case T::sstNone:
            // A smaller orthographic size shows less of the world, so a positive wheel value zooms
            // in. This call only picks the direction; the size starts to change on the next one.
            if (wheel > 0 && scaleState != S::sssShrinked) scaleType = T::sstShrink;
            else if (wheel < 0 && scaleState != S::sstEnlarged) scaleType = T::sstEnlarge;
            break;
        case T::sstShrink:
            if (scaleState == S::sstEnlarged) {
                size -= cScaleFactor;
                // Landing exactly on the stored size keeps float error from building up over
                // repeated moves. With a normal size of 5, shrinking from 5.8 takes about 16
                // frames.
                if (size <= normalCameraSize) {
                    size = normalCameraSize;
                    scaleType = T::sstNone;
                    scaleState = S::sssNormal;
                }
            } else if (scaleState == S::sssNormal) {
                size -= cScaleFactor;
                if (size <= minCameraSize) {
                    size = minCameraSize;
                    scaleType = T::sstNone;
                    scaleState = S::sssShrinked;
                }
            }
            break;
        case T::sstEnlarge:
            if (scaleState == S::sssShrinked) {
                size += cScaleFactor;
                if (size >= normalCameraSize) {
                    size = normalCameraSize;
                    scaleType = T::sstNone;
                    scaleState = S::sssNormal;
                }
            } else if (scaleState == S::sssNormal) {
                size += cScaleFactor;
                if (size >= maxCameraSize) {
                    size = maxCameraSize;
                    scaleType = T::sstNone;
                    scaleState = S::sstEnlarged;
                }
            }
            break;
    }
    return size;
}

void SceneScaleController::Update() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    cam->orthographicSize = Step(cam->orthographicSize, engine::Input::mouseScrollDelta().y);
}
