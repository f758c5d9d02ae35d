// The game's more-games button: opens the maker's more-games page, and can slide itself
// in after a delay. (Not the bridge's sprite button of the same name.)
#pragma once
#include "engine/ui/button.h"
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"


namespace shell {

class MoreGameButton : public engine::Component {
public:
    std::string androidUrl = "https://play.google.com/store/apps/dev?id=glacimo";
    bool autoShow = false;  // slide in by itself after showDelay
    float showDelay = 0.f;
    engine::Ref<engine::Button> _button;

    void OnClick();

protected:
    void Start() override;

private:
    engine::Routine AutoShow();
};

}  // namespace shell
