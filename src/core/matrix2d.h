// Matrix2D: a 2D affine matrix (a b / c d, translation tx ty); new ones are identity.
#pragma once
#include <cmath>

class Matrix2D {
public:
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    void Identity() {
        a = d = 1;
        b = c = tx = ty = 0;
    }
    void Translate(float txx, float tyy) {
        tx += txx;
        ty += tyy;
    }
    void Scale(float x, float y) {
        a *= x;
        tx *= x;
        d *= y;
        ty *= y;
    }
    // Angle in radians. Rotates both rows and the translation, so the matrix stays a
    // proper rotation of what it held.
    void Rotate(float angle) {
        const float cs = std::cos(angle), sn = std::sin(angle);
        auto rot = [&](float& x, float& y) {
            const float nx = x * cs - y * sn;
            y = x * sn + y * cs;
            x = nx;
        };
        rot(a, b);
        rot(c, d);
        rot(tx, ty);
    }
};
