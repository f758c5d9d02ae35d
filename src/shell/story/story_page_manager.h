// StoryPageManager: the page of the scene "StoryPage", which tells the story as a
// summary (SummaryDisplayUI) and goes to "MapPage" when the summary ends or is skipped.
// Its creation step only records the page: GamePageManager::gamePageInstance keeps
// naming the page before, and the page has no level view or UI.
//
// No flow of the game opens this scene; it is entered with `glacimo --scene StoryPage`.
#pragma once
#include <functional>
#include <string>

#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "src/ui/picture_source.h"
#include "src/shell/framework/game_page_manager.h"
#include "src/shell/story/story_ui_controller.h"
#include "src/shell/story/summary_display_ui.h"

class StoryPageManager : public GamePageManager {
public:
    static constexpr const char* kScene = "StoryPage";

    // Set in the scene.
    engine::Ref<engine::UIImage> btnSkip;  // the page's own skip button (kept at scale 0 by Init)
    engine::Ref<StoryUIController> uiController;
    engine::Ref<SummaryDisplayUI> prevSmDisplay;
    static engine::Ref<StoryPageManager> Instance;

    // The page's skip button: unclickable at once, the page leaves 0.6 s later.
    void OnClickSkip();

    static void Messages(engine::MessageTable& t) { t.on("OnClickSkip", &StoryPageManager::OnClickSkip); }

protected:
    // Reads `url` from the app asset folder onto the raw image `sr` (its old texture
    // released); `callBack` gets the texture (empty on error).
    engine::Routine LoadSpriteAndReplace(std::string url, engine::Ref<engine::RawImage> sr,
                                         std::function<void(TexturePtr)> callBack);
    void Awake() override;
    void PreLoadComplete() override { GamePageManager::PreLoadComplete(); }
    void OnDestroy() override { GamePageManager::OnDestroy(); }
    void Init() override;
    void OnLoadingRemoved() override;

private:
    void StartPrevSmDisplay();
    void OnStoryEnd() { Skip(); }
    void Skip();
    void ShowSkip();
    void HideSkipAndText();
    engine::Routine DelaySkip(float delay);
};
