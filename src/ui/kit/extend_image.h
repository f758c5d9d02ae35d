// ExtendImage: a UI image whose rectangle is larger than the picture it draws by a
// fixed margin (summed over both sides), so it takes hits and layout room around it.
// A margin larger than the rectangle draws the picture over the whole rectangle.
#pragma once
#include "engine/ui/image.h"

class ExtendImage : public engine::UIImage {
public:
    engine::Vec2 extend() const { return m_Extend; }
    void setExtend(engine::Vec2 e);
    // The rectangle to the sprite's native size plus the margin.
    void SetNativeSize();

    engine::Vec2 m_Extend{0, 0};

protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override;
};
