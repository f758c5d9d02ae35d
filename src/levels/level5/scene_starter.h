// The table level's starter, a scene component: the view's StartGame does nothing, so
// once the view has pre-loaded it wires every icon of the bars to the view's
// "ChangeSomeThing" and opens the first bar; once the last bar is done and the share
// popup has closed again, it opens the eat scene (the message "EatingScence" to
// the view's object, whose eat scene receives it).
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Level5 {

class GameViewController;

class SceneStarter : public engine::Component {
public:
    engine::Ref<GameViewController> view;  // set in the scene
    // The popup that must be gone before the eat scene opens.
    const char* sharePopupPath = "/Canvas/SharePopUp";

    bool barsStarted() const { return barsStarted_; }
    bool eatStarted() const { return eatStarted_; }

    void Update() override;

private:
    bool barsStarted_ = false;
    bool eatStarted_ = false;
};

}  // namespace Level5
