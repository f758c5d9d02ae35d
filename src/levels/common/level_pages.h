// The page managers and UI controllers of the five play levels. Each level's UI
// controller is the level UI base as it stands; each page is the shared level page
// with the level's number and types. A level's own view header declares its
// `LevelN::GameViewController`; include that header where the page is added to a scene
// or where `LevelPageManager::Instance->gameViewController` is used.
#pragma once
#include "src/levels/common/level_page_manager.h"
#include "src/shell/framework/base_game_ui_controller.h"

#define GLACIMO_LEVEL_PAGE(N)                                                                   \
    namespace Level##N {                                                                        \
    class GameViewController;                                                                   \
    class GameUIController : public BaseGameUIController {};                                    \
    using LevelPageManager = levels::LevelPageManager<N, GameUIController, GameViewController>; \
    }

GLACIMO_LEVEL_PAGE(1)
GLACIMO_LEVEL_PAGE(2)
GLACIMO_LEVEL_PAGE(3)
GLACIMO_LEVEL_PAGE(4)
GLACIMO_LEVEL_PAGE(5)

#undef GLACIMO_LEVEL_PAGE
