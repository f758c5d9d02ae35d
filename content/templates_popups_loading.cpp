// The scene-transition overlay "Loading" and the intermediate scene "LoadingPage".
#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "src/ui/loading.h"

namespace {

engine::SceneObject& BuildLoading(engine::Transform* parent) {
    using engine::SceneObject;
    SceneObject& root = SceneObject::Create("Loading", parent);
    SceneObject& content = SceneObject::Create("content", &root.transform());
    SceneObject& transition = SceneObject::Create("transitionAnim", &content.transform());
    SceneObject& studio = SceneObject::Create("studioAnim", &content.transform());
    Loading& l = root.AddComponent<Loading>();
    l.content = &content;
    l.transitionAnim = &transition;
    l.studioAnim = &studio;
    return root;
}

const engine::TemplateRegistrar kLoading(Loading::kTemplate, &BuildLoading);

// Nothing but a camera: the overlay stays on screen while the old scene's assets go.
const engine::SceneRegistrar kLoadingPage(Loading::kLoadingPage, [] {
    engine::SceneObject& cam = engine::SceneObject::Create("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 0, -10});
    cam.AddComponent<engine::Camera>();
});

}  // namespace
