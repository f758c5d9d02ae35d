/*
 * Builds icon lists from a configuration with ready-made sprites and checks which icons remain,
 * their pictures and the length of the list. The sprites go in through the configuration's cache,
 * so the test decides which numbers exist. The first test runs once for each direction and resets
 * the engine in between; the second covers a list for which no picture is found.
 */
#include "src/tools/base/dy_icons.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "test_support.h"

namespace {

class DyIconsTest : public testing_support::EngineTest {};

std::shared_ptr<engine::Sprite> Picture(int w, int h) {
    auto tex = engine::Texture2D::Create(w, h);
    return engine::Sprite::Create(tex, {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f}, 100.f);
}

TEST_F(DyIconsTest, IconsMatchTheirNumberMissingPicturesDropAndTheListFitsTheRest) {
    for (auto dir : {DyIcons::Direction::Vertical, DyIcons::Direction::Horizontal}) {
        SCOPED_TRACE(static_cast<int>(dir));
        auto& canvas = engine::SceneObject::Create("Canvas");
        canvas.setTag("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        DyIcons::DyIconsConfig config;
        config.iconListName = "sticks";
        config.atlasName = "level1/sticks/2";
        config.spriteNamePrefix = "icon_stick_";
        config.dir = dir;
        // The keys are the atlas name, a slash, the prefix and the number. Number 3 is left out so
        // that its icon drops from the middle, and the widths 41, 42 and 44 tell the pictures
        // apart.
        for (int i : {1, 2, 4}) config.cachedSprites["level1/sticks/2/icon_stick_" + std::to_string(i)] = Picture(40 + i, 50);
        DyIcons* list = DyIcons::CreateIcons(config, nullptr);
        ASSERT_NE(list, nullptr);
        engine::Transform& t = list->transform();
        // No parent was given, so the list went under the object tagged "Canvas".
        EXPECT_EQ(t.parent(), &canvas.transform());
        EXPECT_EQ(list->gameObject().name(), "sticks");
        EXPECT_EQ(t.localPosition(), (engine::Vec3{-2000, 0, 0}));
        ASSERT_EQ(t.childCount(), 3);
        // The third remaining icon is the fourth child of the template, with picture 4.
        auto* img = t.GetChild(2)->Find("Icon")->gameObject().GetComponent<engine::UIImage>();
        EXPECT_EQ(img->sprite(), config.cachedSprites["level1/sticks/2/icon_stick_4"]);
        EXPECT_EQ(img->transform().gameObject().GetComponent<engine::RectTransform>()->sizeDelta(), (engine::Vec2{44, 50}));
        // 3 icons of 128 with 10 spacing and 10 + 10 margins.
        auto* rt = dynamic_cast<engine::RectTransform*>(&t);
        float along = dir == DyIcons::Direction::Vertical ? rt->rect().height : rt->rect().width;
        // Spacing is counted once per icon, also after the last: 138 * 3 + 20 = 434, not 424.
        EXPECT_FLOAT_EQ(along, (10 + 128) * 3 + 20);
        // Removes this canvas, so the next direction cannot attach its list to it.
        engine::Engine::Reset();
    }
}

TEST_F(DyIconsTest, AListWithoutPicturesKeepsItsSize) {
    DyIcons::DyIconsConfig config;
    config.atlasName = "none";
    // There is neither a canvas nor a sprite here; the call still has to return a list, just an
    // empty one.
    DyIcons* list = DyIcons::CreateIcons(config, nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->transform().childCount(), 0);
}

}  // namespace
