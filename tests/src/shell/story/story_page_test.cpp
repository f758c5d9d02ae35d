#include <gtest/gtest.h>

#include "engine/input/scripted_input.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform_utility.h"
#include "src/core/audio_manager.h"
#include "src/shell/framework/game_page_manager.h"
#include "src/shell/story/story_page_manager.h"
#include "src/shell/story/summary_display_ui.h"
#include "src/ui/loading.h"
#include "story_fixture.h"

namespace {

class StoryPageTest : public story_testing::StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        engine::Input::SetScreenSize({768, 1136});
    }

    // A summary of three lines (voices of 2 s, 3 s and 1 s) over a strip of pictures
    // 100 wide.
    SummaryDisplayUI& MakeSummary() {
        Clip("sv1", 2.f);
        Clip("sv2", 3.f);
        Clip("sv3", 1.f);
        auto& canvas = engine::SceneObject::Create("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        auto& root = UI("Summary", &canvas.transform());
        UI("Mask", &root);
        UI("FrontBG", &root).gameObject().AddComponent<engine::UIImage>();
        auto& bg = UI("BG", &root);
        bg.gameObject().AddComponent<engine::UIImage>();
        UI("TextBG", &bg).gameObject().AddComponent<engine::UIImage>();
        UI("Text", &bg).gameObject().AddComponent<engine::Text>();
        auto& strip = UI("Display", &UI("DisplayMask", &bg));
        for (int i = 0; i < 4; ++i) UI("p" + std::to_string(i), &strip).setSizeDelta({100, 80});
        auto& skip = UI("SkipNextBtn", &root);
        skip.gameObject().AddComponent<engine::UIImage>();
        skip.gameObject().AddComponent<UITouchScale>();
        auto& s = root.gameObject().AddComponent<SummaryDisplayUI>();
        s.soundPath = "sv";
        s.typeSoundPath = "Sounds/typing";
        s.displayStrings = {"one one", "two two", "three"};
        s.OnFinished.AddListener([this] { ++finished; });
        s.OnSkiped.AddListener([this] { ++skipped; });
        return s;
    }

    static std::string Scene() { return engine::SceneManager::GetActiveScene().name(); }
    static bool WaitForScene(const std::string& name, float seconds) {
        for (float t = 0; t < seconds && Scene() != name; t += 0.1f) Seconds(0.1f);
        return Scene() == name;
    }

    int finished = 0, skipped = 0;
};

TEST_F(StoryPageTest, LinesFollowTheirVoicesAndTheStripSlidesOnePictureALine) {
    SummaryDisplayUI& s = MakeSummary();
    auto& bg = Rect(*s._BGImage);
    EXPECT_FLOAT_EQ(bg.localScale().x, 2);
    EXPECT_FLOAT_EQ(bg.anchoredPosition().y, -137);
    EXPECT_EQ(s._nextBgImage->color().a, 0);

    s.Show();
    const float dt = 1.f / 60.f;
    std::vector<float> starts;
    float end = -1, t = 0;
    std::vector<std::string> shown;  // the line's text at L - 0.25 s and L - 0.15 s
    const float lengths[] = {2, 3, 1};
    while (t < 14 && end < 0) {
        engine::Engine::StepFrames(1, dt);
        t += dt;
        if (s.soundIndex > static_cast<int>(starts.size())) starts.push_back(t);
        if (finished && end < 0) end = t;
        for (size_t i = 0; i < starts.size(); ++i)
            for (float before : {0.25f, 0.15f})
                if (std::abs(t - (starts[i] + lengths[i] - before)) < dt / 2) shown.push_back(s._nextText->text());
    }
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_NEAR(starts[0], 3.2f, 0.04f);
    EXPECT_NEAR(starts[1], 6.0f, 0.04f);
    EXPECT_NEAR(starts[2], 9.8f, 0.04f);
    EXPECT_NEAR(end, 11.6f, 0.04f);
    EXPECT_EQ(skipped, 0);
    // Each text is typed over its voice's length less 0.2 s.
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_NE(shown[0], "one one");
    EXPECT_EQ(shown[1], "one one");
    EXPECT_NE(shown[4], "three");
    EXPECT_EQ(shown[5], "three");
    // Settled panel, and the strip moved once before each line.
    EXPECT_NEAR(bg.localScale().x, 1, 1e-4);
    EXPECT_NEAR(bg.anchoredPosition().y, 0, 1e-3);
    EXPECT_NEAR(Rect(*s._textBgImage).sizeDelta().x, 598, 1e-3);
    EXPECT_NEAR(s._displayParent->anchoredPosition().x, -300, 1e-3);
    EXPECT_EQ(s._nextBgImage->color(), engine::Color::white());
}

TEST_F(StoryPageTest, SkipAtAnyMomentEndsItOnceAndSilencesTheRest) {
    for (float at : {0.3f, 2.f, 4.f, 7.f, 10.5f}) {
        engine::Engine::Reset();
        SetUp();
        finished = skipped = 0;
        SummaryDisplayUI& s = MakeSummary();
        s.Show();
        Seconds(at);
        const int index = s.soundIndex;
        s._btnSkip->gameObject().GetComponent<UITouchScale>()->onTouchClick.Invoke();
        EXPECT_EQ(skipped, 1) << at;
        engine::Engine::StepFrames(1);
        if (index > 0) {
            EXPECT_EQ(AudioManager::Instance().transform().Find(s._currentSoundName), nullptr) << at;
        }
        s.Skip();  // again: nothing more is raised
        Seconds(12);
        EXPECT_EQ(s.soundIndex, index) << at;
        EXPECT_EQ(skipped, 1) << at;
        EXPECT_EQ(finished, 0) << at;
    }
}

TEST_F(StoryPageTest, TheStoryPageEndsOnTheMapByItselfOrByASkipButton) {
    enum class Way { SummarySkip, PageSkip, ToTheEnd };
    for (Way way : {Way::SummarySkip, Way::PageSkip, Way::ToTheEnd}) {
        engine::Engine::Reset();
        SetUp();
        engine::SceneManager::LoadSceneNow(StoryPageManager::kScene);
        Seconds(1);
        ASSERT_TRUE(StoryPageManager::Instance);
        EXPECT_FALSE(GamePageManager::gamePageInstance);  // the page does not claim it
        if (way == Way::PageSkip) {
            // The page's own button (kept at scale 0 by the page) leaves 0.6 s after a press.
            StoryPageManager& page = *StoryPageManager::Instance;
            ASSERT_TRUE(page.btnSkip);
            EXPECT_FLOAT_EQ(page.btnSkip->transform().localScale().x, 0);
            page.OnClickSkip();
            EXPECT_FALSE(page.btnSkip->raycastTarget());
            Seconds(0.5f);
            EXPECT_FALSE(Loading::current) << "too early";
            Seconds(0.2f);
            EXPECT_TRUE(Loading::current);
            EXPECT_TRUE(WaitForScene("MapPage", 12)) << "page skip";
        } else if (way == Way::SummarySkip) {
            Seconds(4);  // the summary's skip button has grown in by 4.2 s
            engine::SceneObject* skip = engine::SceneObject::Find("/Canvas/Summary/SkipNextBtn");
            ASSERT_TRUE(skip);
            engine::ScriptedInput::Tap(
                engine::RectTransformUtility::WorldToScreenPoint(engine::Camera::main(), skip->transform().position()));
            engine::ScriptedInput::RunUntilIdle();
            EXPECT_TRUE(WaitForScene("MapPage", 12)) << "skip";
        } else {
            EXPECT_FALSE(WaitForScene("MapPage", 18));  // five voiced lines take about 21 s
            EXPECT_TRUE(WaitForScene("MapPage", 20)) << "to the end";
        }
    }
}

}  // namespace
