// BesizerUtil: points on a cubic Bezier curve in polynomial form.
#pragma once
#include "engine/core/math.h"

class BesizerUtil {
public:
    // Start anchor1, first control control1, second control control2, end anchor2.
    static engine::Vec2 GetBezierPoint(engine::Vec2 anchor1, engine::Vec2 control1, engine::Vec2 anchor2,
                                       engine::Vec2 control2, float t) {
        engine::Vec3 p = GetBezierPoint3D(anchor1, control1, anchor2, control2, t);
        return {p.x, p.y};
    }
    static engine::Vec3 GetBezierPoint3D(engine::Vec3 anchor1, engine::Vec3 control1, engine::Vec3 anchor2,
                                         engine::Vec3 control2, float t) {
        engine::Vec3 c = (control1 - anchor1) * 3.f;
        engine::Vec3 b = (control2 - control1) * 3.f - c;
        engine::Vec3 a = anchor2 - anchor1 - c - b;
        return a * (t * t * t) + b * (t * t) + c * t + anchor1;
    }
};
