// JuiceLayer: one poured layer of the layered-juice pop. Its renderer's material holds
// the vector "_Rect" (xMin, yMin, xMax, yMax) in the layer's own local units; the layer
// shows its picture from the bottom up to the height yMax and nothing above it. Working
// in local units keeps the bands right when the frozen pop is turned upside down.
#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/render/sprite.h"

namespace Level3 {

class JuiceLayer : public engine::Component {
public:
    // The whole picture (pivot at its centre); shown cut at the height in "_Rect".
    void SetPicture(std::shared_ptr<engine::Sprite> picture);
    const std::shared_ptr<engine::Sprite>& picture() const { return picture_; }
    // The height up to which the layer shows (the fourth component of "_Rect").
    float height() const;
    void LateUpdate() override { Refresh(); }
    // Cuts the picture again when the height changed.
    void Refresh();

private:
    std::shared_ptr<engine::Sprite> picture_;
    float shown_ = -1e9f;
    bool dirty_ = true;
};

}  // namespace Level3
