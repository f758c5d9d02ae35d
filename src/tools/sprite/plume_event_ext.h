// Scene events that carry scene objects: one (PlumeEventExt1) or two (PlumeEventExt2).
// Scenes bind handlers to them; trigger relays and hover listeners raise them.
#pragma once
#include "engine/core/core.h"

class PlumeEventExt1 : public engine::SceneEvent<engine::SceneObject&> {};
class PlumeEventExt2 : public engine::SceneEvent<engine::SceneObject&, engine::SceneObject&> {};
