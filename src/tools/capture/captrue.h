// Captrue: the eating scene's one-shot photograph. At start it draws captruCamers once
// into a target the size of the canvas, reads the fixed rectangle (0, 0, 768, 1136),
// shows it on `pic` and makes it the source of the eating painter on `eatPic`; `photoIn`
// grows by the picture's size. The texture is destroyed with the component.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/texture.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"


class Captrue : public engine::Component {
public:
    engine::Ref<engine::RawImage> pic;
    engine::Ref<engine::SceneObject> eatPic;
    engine::Ref<engine::RectTransform> photoIn;
    std::vector<std::uint8_t> m_bytes;
    engine::Rect m_rect{0, 0, 768, 1136};
    engine::Ref<engine::Camera> captruCamers;
    engine::Ref<engine::Canvas> canvas;

    void Start() override { StartCoroutine(TakePhoto()); }
    void OnDestroy() override;

private:
    engine::Routine TakePhoto();
    std::shared_ptr<engine::Texture2D> texture_;
};
