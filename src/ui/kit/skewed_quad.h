// The corner and texture-coordinate math shared by USprite and USpritePGUI.
#pragma once
#include <array>

#include "engine/core/math.h"

namespace SkewedQuad {

// Corners 0 top right, 1 bottom right, 2 bottom left, 3 top left of a w x h quad with
// the pivot (fractions), shears (fractions of the size) and perspective offsets a, b.
std::array<engine::Vec3, 4> Corners(engine::Vec2 size, engine::Vec2 pivot, float skewX, float skewY, float a,
                                    float b);
// Texture coordinates of the same corners for rectangle `r` in a W x H texture.
std::array<engine::Vec2, 4> Uvs(engine::Rect r, float W, float H);
// Perspective offsets (a, b) from the local rotation (degrees) about x and y.
engine::Vec2 Perspective(engine::Vec2 size, float rotateXDeg, float rotateYDeg, float range);

}  // namespace SkewedQuad
