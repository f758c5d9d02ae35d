// A small level scene for the level framework tests: a page, a view "GameView" that
// records the messages it receives, and a "Canvas" whose UI controller is added once
// the test has built the children it needs. Sounds are looked up under an empty asset
// root, so every played path shows as a "Sound not found" line, in call order.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/io/asset_paths.h"
#include "engine/io/resources.h"
#include "engine/ui/rect_transform.h"
#include "src/shell/framework/base_game_ui_controller.h"
#include "src/shell/framework/base_game_view_controller.h"
#include "src/shell/framework/game_page_manager.h"
#include "test_support.h"

namespace framework_test {

class TestPage : public GamePageManager {
protected:
    void Init() override {}
};

#define FW_RECORD(msg) \
    void msg() { got.push_back(#msg); }
#define FW_RECORD_OBJ(msg) \
    void msg(engine::SceneObject& o) { got.push_back(std::string(#msg) + ":" + o.name()); }

class TestView : public BaseGameViewController {
public:
    std::vector<std::string> got;
    int allDone = 0;
    void OnAllToolsDone() override { ++allDone; }
    FW_RECORD(OnTool1KnifeHover)
    FW_RECORD(OnTool1SpoonHover)
    FW_RECORD(OnTool2CupsHover)
    FW_RECORD(OnTool1BowlHover)
    FW_RECORD(OnTool1KnifeClick)
    FW_RECORD_OBJ(OnChangeColor)
    FW_RECORD_OBJ(OnChangeColorIcons)
    FW_RECORD(OnColorConfirmed)
    FW_RECORD(OnColorIconsConfirmed)
    static void Messages(engine::MessageTable& t) {
        t.on("OnTool1KnifeHover", &TestView::OnTool1KnifeHover);
        t.on("OnTool1SpoonHover", &TestView::OnTool1SpoonHover);
        t.on("OnTool2CupsHover", &TestView::OnTool2CupsHover);
        t.on("OnTool1BowlHover", &TestView::OnTool1BowlHover);
        t.on("OnTool1KnifeClick", &TestView::OnTool1KnifeClick);
        t.on("OnChangeColor", &TestView::OnChangeColor);
        t.on("OnChangeColorIcons", &TestView::OnChangeColorIcons);
        t.on("OnColorConfirmed", &TestView::OnColorConfirmed);
        t.on("OnColorIconsConfirmed", &TestView::OnColorIconsConfirmed);
    }
};

class FrameworkTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        savedRoot_ = engine::AssetPaths::Root();
        emptyRoot_ = std::filesystem::temp_directory_path() / "glacimo_framework_empty_assets";
        std::filesystem::create_directories(emptyRoot_ / "Resources");
        engine::AssetPaths::SetRoot(emptyRoot_);
        engine::Resources::ClearCache();
        log.Quiet();
        canvas = &engine::SceneObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->setTag("Canvas");
        Ui("HomeBtn", canvas);
        Ui("MoreBtnInGame", canvas);
        Ui("HandUITip", canvas);
        Ui("HandClickTip", canvas);
        engine::SceneObject& viewObj = engine::SceneObject::Create("GameView");
        view = &viewObj.AddComponent<TestView>();
    }
    void TearDown() override {
        engine::AssetPaths::SetRoot(savedRoot_);
        engine::Resources::ClearCache();
        EngineTest::TearDown();
    }
    static engine::RectTransform& Ui(const std::string& name, engine::SceneObject* parent) {
        engine::SceneObject& o = engine::SceneObject::Create(name, parent ? &parent->transform() : nullptr);
        return o.AddComponent<engine::RectTransform>();
    }
    // The page and the UI controller, after the test has built the canvas children.
    BaseGameUIController& Start() {
        page = &engine::SceneObject::Create("Page").AddComponent<TestPage>();
        ui = &canvas->AddComponent<BaseGameUIController>();
        page->baseGameUIController = ui;
        return *ui;
    }
    std::vector<std::string> Sounds() const {
        std::vector<std::string> out;
        const std::string key = "Sound not found: ";
        for (const auto& e : log.entries())
            if (e.text.rfind(key, 0) == 0) out.push_back(e.text.substr(key.size()));
        return out;
    }

    engine::LogCapture log;
    engine::SceneObject* canvas = nullptr;
    TestView* view = nullptr;
    TestPage* page = nullptr;
    BaseGameUIController* ui = nullptr;

private:
    std::filesystem::path savedRoot_, emptyRoot_;
};

}  // namespace framework_test
