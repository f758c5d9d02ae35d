// Tool icons inside a real page view: a swipe that starts on a tool whose drag engine is
// off pages the bar; a tool drag leaves the bar on its page.
#include <gtest/gtest.h>

#include "engine/input/scripted_input.h"
#include "engine/ui/ui_fixture.h"
#include "src/tools/base/base_tool.h"
#include "src/ui/widgets/page_indicator.h"
#include "src/ui/widgets/page_view.h"

namespace {

using engine::RectTransform;
using engine::ScriptedInput;
using engine::Vec2;

class ToolInPageViewTest : public ui_test::UIEventTest {
protected:
    PageView* view = nullptr;
    PGUIDrag* drag = nullptr;
    BaseTool* tool = nullptr;
    // A 300 x 200 bar at the screen centre with three pages; a tool in the middle of the first.
    void Build() {
        auto& g = MakeGraphic("Bar", {384, 568}, {300, 200});
        view = &g.gameObject().AddComponent<PageView>();
        view->horizontal = true;
        view->vertical = false;
        auto& c = MakeRect("Content", g.transform(), {0, 0}, {900, 200});
        c.setAnchorMin({0, 0.5f});
        c.setAnchorMax({0, 0.5f});
        for (int i = 0; i < 3; ++i) {
            auto& p = MakeRect("Page" + std::to_string(i), c, {0, 0}, {300, 200});
            p.setAnchorMin({0, 0.5f});
            p.setAnchorMax({0, 0.5f});
            p.setPivot({0, 0.5f});
            p.setAnchoredPosition({300.f * i, 0});
        }
        view->content = engine::Ref<RectTransform>(&c);
        Frames(2);
        auto& icon = MakeGraphic("Tool", {384, 568}, {100, 100}, c.GetChild(0));
        drag = &icon.gameObject().AddComponent<PGUIDrag>();
        drag->releaseAutoBack = true;
        tool = &icon.gameObject().AddComponent<BaseTool>();
        Frames(2);
    }
    static void Swipe(Vec2 from, Vec2 to) {
        ScriptedInput::Drag(from, to, 0.1f);
        ScriptedInput::RunUntilIdle();
        Frames(120);
    }
};

TEST_F(ToolInPageViewTest, SwipeFromAToolWithoutItsDragPagesTheBarAndAToolDragDoesNot) {
    Build();
    Swipe({384, 568}, {384, 800});  // the tool is dragged upward and returns
    EXPECT_EQ(view->currentPage(), 0);
    EXPECT_FALSE(tool->isDragTool()) << "its return is over";

    drag->setEnabled(false);
    Swipe({384, 568}, {184, 568});
    EXPECT_EQ(view->currentPage(), 1);
}

}  // namespace
