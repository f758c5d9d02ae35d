// The page manager of a play level, written once for the five levels. A level names
// its own page with its number, its UI controller and its view type (see
// level_pages.h):
//
//     namespace Level1 { using LevelPageManager = levels::LevelPageManager<1, GameUIController, GameViewController>; }
//
// On top of the game page's life cycle it publishes itself through the static weak
// handle `Instance` (empty once the page is gone), keeps typed handles to the level's
// UI controller (on "Canvas") and view (on "GameView"), and starts the level once the
// loading overlay is gone: input blocked while the view pre-loads, then input free,
// the view's StartGame in the same frame and the top buttons 0.5 s later.
//
// The view type only needs to be complete where the page is added to a scene (the
// level's scene builder) or its handle is used; it must offer `void StartGame()`.
#pragma once
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "src/shell/framework/game_page_manager.h"
#include "src/ui/block_layer.h"

namespace levels {

// The name of the block layer every level start, bar slide and hand-over shows.
inline constexpr const char* kBlockLayer = "BlockLayer2";

template <int N, class UI, class View>
class LevelPageManager : public GamePageManager {
    static_assert(N >= 1 && N <= 5, "a play level is numbered 1 to 5");

public:
    // The level page; set in the creation step, reads empty once the page is destroyed.
    static inline engine::Ref<LevelPageManager> Instance;
    engine::Ref<UI> uiController;
    engine::Ref<View> gameViewController;

    // "Level1" ... "Level5".
    static std::string LevelName() { return "Level" + std::to_string(N); }

    int GetLevelIndex() override {
        engine::Log::Info("currentLevelName: " + LevelName());
        return N;
    }

    // Starts the level: input blocked, the view shown and pre-loaded; the rest follows
    // when the view announces its pre-load (at once for an empty list).
    void StartGame() {
        startBlock_ = BlockLayer::Show(kBlockLayer);
        View* view = gameViewController.get();
        if (!view) {
            engine::Log::Error(LevelName() + ": the level has no view on \"GameView\"");
            BlockLayer::Remove(startBlock_, 0.f);
            return;
        }
        view->gameObject().SetActive(true);
        view->OnPreloaded.AddListener(this, &LevelPageManager::OnViewPreloaded);
        view->StartPreLoad();
    }

protected:
    void Awake() override {
        static const bool resetHook = (engine::Engine::OnReset([] { Instance = {}; }), true);
        (void)resetHook;
        GamePageManager::Awake();
        Instance = this;
        if (BaseGameUIController* ui = baseGameUIController.get()) uiController = ui->gameObject().GetComponent<UI>();
        if (BaseGameViewController* v = baseGameViewController.get())
            gameViewController = v->gameObject().template GetComponent<View>();
        if (!uiController) engine::Log::Error(LevelName() + ": \"Canvas\" carries no level UI controller");
        if (!gameViewController) engine::Log::Error(LevelName() + ": \"GameView\" carries no level view");
    }
    void PreLoadComplete() override { GamePageManager::PreLoadComplete(); }
    void Init() override {}
    void OnLoadingRemoved() override { StartGame(); }

private:
    void OnViewPreloaded() {
        // The layer this page showed, whatever the view pushed meanwhile.
        BlockLayer::Remove(startBlock_, 0.f);
        startBlock_ = {};
        if (UI* ui = uiController.get()) ui->StartCoroutine(ui->ShowUI(0.5f));
        if (View* view = gameViewController.get()) view->StartGame();
    }

    engine::Ref<BlockLayer> startBlock_;
};

}  // namespace levels
