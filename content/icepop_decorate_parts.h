// Scene parts of decorating and eating in the ice-pop levels, for the level scene
// builders: the decoration bars in the level UI, the holders under "Dec", the eat
// scene's objects, and the decorating and eat-scene components on "GameView", wired
// together by the level's policy. A level builder calls BuildDecorating once, after it
// has made its "GameView" (with its view), "Canvas" and "Dec".
//
// Also registers the templates "canvasmodel" (a coat layer) and "Eatable" (a candy or
// fruit piece).
#pragma once
#include "engine/core/core.h"
#include "src/levels/icepop/decorate/decor_policy.h"

class BaseGameViewController;
namespace IcePop {
class DecorController;
}
namespace eating {
class EatScene;
class EatCotton;
}  // namespace eating

namespace icepop_parts {

struct DecoratingScene {
    engine::SceneObject* gameView = nullptr;  // holds the level view
    engine::Transform* canvas = nullptr;      // the level UI's "Canvas"
    engine::Transform* dec = nullptr;         // "Dec": the decorated treat's root (at the world origin)
    engine::Vec3 treatCentre{0, 1.08f, 0};    // where the treat stands while it is decorated and eaten
    // Levels 2 and 3: the treat that comes forward when decorating starts (Level 2
    // "Dec/IcePop", found when not given; Level 3 the cup) and the chosen-icon marker.
    engine::Transform* treat = nullptr;
    engine::SceneObject* chosenIcon = nullptr;
};

struct DecoratingParts {
    IcePop::DecorController* decor = nullptr;
    eating::EatScene* eat = nullptr;
    eating::EatCotton* tool = nullptr;
};

DecoratingParts BuildDecorating(const IcePop::DecorPolicy& policy, const DecoratingScene& scene);

}  // namespace icepop_parts
