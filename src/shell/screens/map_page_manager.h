// The map page ("MapPage"): the page manager of the map. Its creation step only records
// the page (the previous page stays GamePageManager::gamePageInstance); the view and
// the interface start their intros once the loading overlay is gone.
#pragma once
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "src/shell/framework/game_page_manager.h"
#include "src/shell/screens/map_page_view_controller.h"
#include "src/shell/screens/map_ui_controller.h"

class MapPageManager : public GamePageManager {
public:
    MapPageManager() = default;
    MapPageManager(const MapPageManager& o) : GamePageManager(o), viewController(o.viewController), uiController(o.uiController) {}

    static engine::Ref<MapPageManager> Instance;
    // Set in the scene; both must be set.
    engine::Ref<MapPageViewController> viewController;
    engine::Ref<MapUIController> uiController;

    int GetPlayLvTimes();
    void ResetPlayLvTimes();
    void rateus();

    static void Messages(engine::MessageTable& t) { t.on("rateus", &MapPageManager::rateus); }

protected:
    void Awake() override;
    void Init() override;
    void PreLoadComplete() override { GamePageManager::PreLoadComplete(); }
    void OnDestroy() override { GamePageManager::OnDestroy(); }
    void OnLoadingRemoved() override;

private:
    void StartIntros();
};
