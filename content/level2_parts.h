// Builders shared by the scenes of Levels 2 and 3 (the chocolate and the layered-juice
// ice pops): the level canvas with its buttons, hints and bar anchors, the objects
// every level scene keeps, world sprites, UI tools with a drag and a trigger, pouring
// streams, and the bindings of tool, tap and hover-listener events to the view.
#pragma once
#include <functional>
#include <string>

#include "engine/core/core.h"
#include "engine/core/math.h"

namespace engine {
class Collider2D;
class ParticleSystem;
class RectTransform;
class SpriteRenderer;
class UIImage;
}  // namespace engine
class BaseGameViewController;
class CollisionTriggerTool;
class ProgressIndicator;
class SpriteDrag;
class SpriteDragHoverListener;
class SpriteTouch;

namespace level_parts {

struct LevelCanvas {
    engine::SceneObject* canvas = nullptr;   // "Canvas"
    engine::Transform* levelUI = nullptr;    // "Canvas/LevelUI": the view's uiController
    engine::Transform* tools = nullptr;      // "Canvas/LevelUI/Tools"
    engine::Transform* bottom = nullptr;     // "Canvas/Bottom_Anchor"
    engine::SceneObject* bg = nullptr;       // the level background (a world sprite)
};

// Camera, canvas, the level background and the level UI: top buttons, Next and Before,
// the two hand hints, the bottom bar anchor (item bar and icon store) and the "LevelUI"
// root with its "Tools". `Controller` is the level's UI controller type.
template <class Controller>
LevelCanvas BuildLevelCanvas(int level);
LevelCanvas BuildLevelCanvasParts(int level);

// The page's particles ("leveldone", "tooldone_fullscreen", "tool_small") and the view's
// shared objects: the wave transition sprite and the flying icon. Sets them on `view`.
void CommonLevelObjects(BaseGameViewController& view);

// A world sprite; `pos` is local to `parent` (world without one).
engine::SpriteRenderer& Sprite(const std::string& name, const std::string& picture, engine::Transform* parent,
                               engine::Vec3 pos, float scale = 1.f, int order = 0);
// An empty world object.
engine::Transform& Node(const std::string& name, engine::Transform* parent, engine::Vec3 pos);
// A UI picture at `pos` (canvas pixels, local to `parent`).
engine::UIImage& UIPicture(const std::string& name, engine::Transform& parent, const std::string& picture,
                           engine::Vec2 pos, engine::Vec2 size);
// A UI tool: picture, drag (switched off) and collision trigger tool over `targets`.
CollisionTriggerTool& UITool(const std::string& name, engine::Transform& parent, const std::string& picture,
                             engine::Vec2 pos, engine::Vec2 size, std::initializer_list<engine::Collider2D*> targets);
// A box trigger that only tools use (switched off at start by the tools).
engine::Collider2D& TargetBox(const std::string& name, engine::Transform& parent, engine::Vec3 pos, engine::Vec2 size);
// A looping stream of drops falling from the object's place (not playing at start).
engine::ParticleSystem& Stream(const std::string& name, engine::Transform* parent, engine::Vec3 pos, engine::Color c);
// A short sparkle burst (not playing at start).
engine::ParticleSystem& Burst(const std::string& name, engine::Transform* parent, engine::Color c);

// A level's progress bar under `parent` (hidden): a background, a horizontally filled
// bar and a mark that carries `markPicture` (hidden until a timed fill shows it).
ProgressIndicator& ProgressBar(const std::string& name, engine::Transform& parent, engine::Vec2 pos,
                               const std::string& markPicture);

// A tap component on the object (which has a collider), switched off.
SpriteTouch& Tap(engine::SceneObject& o);
// A sprite drag with a hover listener over `targets`, the drag switched off.
SpriteDragHoverListener& DragWithListener(engine::SceneObject& o, std::initializer_list<engine::Collider2D*> targets);

// Event bindings: each passes the reporting component to the view's handler, and does
// nothing once either is gone.
template <class View>
void OnHover(CollisionTriggerTool& tool, View& view, void (View::*handler)(CollisionTriggerTool&));
template <class View>
void OnTap(SpriteTouch& touch, View& view, void (View::*handler)(SpriteTouch&));
template <class View>
void OnEnter(SpriteDragHoverListener& listener, View& view, void (View::*handler)(SpriteDragHoverListener&));

}  // namespace level_parts

#include "content/level2_parts_inl.h"
