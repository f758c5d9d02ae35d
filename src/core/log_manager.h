// LogManager: the app-wide debug object "[Logmanager]", kept across scene loads.
//
// While debugTimeKeys is on, holding F runs the game at double speed and holding N at
// normal speed (N wins when both are held). The keys are a development aid: they are
// on in debug builds and off in release builds unless the environment variable
// GLACIMO_DEBUG_KEYS is set to 1, so a shipping build never changes its clock on a
// stray key press.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

class LogManager : public engine::Component {
public:
    static engine::Ref<engine::SceneObject> hidebar;  // never set
    static bool debugTimeKeys;

    // The live manager; made on a new object when there is none.
    static LogManager& Instance();

    void Log(const std::string& message) { (void)message; }
    void CreatHideBar(engine::SceneObject& parent) { (void)parent; }

    void Awake() override;
    void Update() override;
};
