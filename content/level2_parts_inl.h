// Template parts of content/level2_parts.h.
#pragma once
#include "engine/core/ref.h"
#include "src/tools/drag/collision_trigger_tool.h"
#include "src/tools/drag/sprite_drag_hover_listener.h"
#include "src/tools/sprite/sprite_touch.h"

namespace level_parts {

template <class Controller>
LevelCanvas BuildLevelCanvas(int level) {
    LevelCanvas c = BuildLevelCanvasParts(level);
    c.canvas->AddComponent<Controller>();
    return c;
}

template <class View>
void OnHover(CollisionTriggerTool& tool, View& view, void (View::*handler)(CollisionTriggerTool&)) {
    engine::Ref<CollisionTriggerTool> t(&tool);
    engine::Ref<View> v(&view);
    tool.onHoverCollisionsEvt().AddListener([t, v, handler] {
        if (t && v) (v.get()->*handler)(*t);
    });
}

template <class View>
void OnTap(SpriteTouch& touch, View& view, void (View::*handler)(SpriteTouch&)) {
    engine::Ref<SpriteTouch> t(&touch);
    engine::Ref<View> v(&view);
    touch.onClick().AddListener([t, v, handler] {
        if (t && v) (v.get()->*handler)(*t);
    });
}

template <class View>
void OnEnter(SpriteDragHoverListener& listener, View& view, void (View::*handler)(SpriteDragHoverListener&)) {
    engine::Ref<SpriteDragHoverListener> l(&listener);
    engine::Ref<View> v(&view);
    auto reached = [l, v, handler](engine::SceneObject&, engine::SceneObject&) {
        if (l && v) (v.get()->*handler)(*l);
    };
    // Reaching the target, or letting go over it before the object was seen there: the
    // handler stops the drag, so the two never both come.
    listener.callBack.OnHoverEnterEvent.Bind(reached);
    listener.callBack.OnDropInEvent.Bind(reached);
}

}  // namespace level_parts
