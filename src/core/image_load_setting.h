// ImageLoadSetting: an authoring aid for scenes whose armatures take their texture from
// the app asset folder. StartSearch collects the active armatures below the first 2D
// layer (Native2DLayerScaler) of the scene; StartSet gives each a DynamicAsset that
// replaces its material's texture with "Resources/<scene>/<texture name>[.png]".
// Armatures drawn with more than one material are skipped with a log line.
#pragma once
#include <vector>

#include "engine/anim/armature_animation.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

class ImageLoadSetting : public engine::Component {
public:
    bool searchArmature = false;
    bool startSet = false;
    bool autoLoad = false;
    std::vector<engine::Ref<engine::ArmatureAnimation>> armatures;

    void Start() override;
    void StartSearch();
    void StartSet();
};
