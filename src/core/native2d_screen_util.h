// Native2dScreenUtil: the centre, edge midpoints, corners and size of the visible
// screen in world units of the main (orthographic) camera. Without a main camera every
// value is zero.
#pragma once
#include "engine/core/math.h"

class Native2dScreenUtil {
public:
    // Visible width minus the camera's x (the visible width when the camera is at 0).
    static float GetScreenWidth();
    // Visible height minus the camera's y.
    static float GetScreenHeight();
    static engine::Vec2 GetScreenCenter();
    static engine::Vec2 GetScreenTopCenter();
    static engine::Vec2 GetScreenBottomCenter();
    static engine::Vec2 GetScreenMiddleLeft();
    static engine::Vec2 GetScreenMiddleRight();
    static engine::Vec2 GetScreenTopLeft();
    static engine::Vec2 GetScreenTopRight();
    static engine::Vec2 GetScreenBottomLeft();
    static engine::Vec2 GetScreenBottomRight();
};
