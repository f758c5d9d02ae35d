// The map's interface: drops in the home button and the sound toggle, and owns the
// saved sound setting ("audio": 1 on, 0 off; the toggle on means sound off).
#pragma once
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"


class MapUIController : public engine::Component {
public:
    MapUIController() = default;
    MapUIController(const MapUIController& o) : engine::Component(o), btnHome(o.btnHome), btnSound(o.btnSound) {}

    static engine::Ref<MapUIController> Instance;
    // Set in the scene.
    engine::Ref<engine::RectTransform> btnHome;
    engine::Ref<engine::Toggle> btnSound;

    engine::Routine ShowUI();
    void OnAudioChange(bool flag);
    void Init() {}

protected:
    void Awake() override;
};
