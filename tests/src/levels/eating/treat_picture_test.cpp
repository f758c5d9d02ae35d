// The picture of a decorated treat: sprites in their sorting order, what is left out,
// layers clipped by their "_Rect", a piece turned half round; and its check points.
#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "src/levels/eating/treat_picture.h"
#include "src/tools/paint/scribble_check_data.h"
#include "test_support.h"

using namespace engine;

namespace {

class TreatPictureTest : public testing_support::EngineTest {
protected:
    // A w x h picture, opaque `c` in its rows [fromRow, toRow) (bottom row 0), clear elsewhere.
    static std::shared_ptr<Texture2D> Picture(int w, int h, Color32 c, int fromRow = 0, int toRow = -1) {
        if (toRow < 0) toRow = h;
        std::vector<Color32> px(static_cast<size_t>(w) * h, Color32{0, 0, 0, 0});
        for (int y = fromRow; y < toRow; ++y)
            for (int x = 0; x < w; ++x) px[static_cast<size_t>(y) * w + x] = c;
        auto t = Texture2D::Create(w, h, "piece");
        t->SetPixels32(px);
        t->Apply();
        return t;
    }
    static SpriteRenderer& Piece(Transform* parent, std::shared_ptr<Texture2D> t, Vec3 pos, int order) {
        SceneObject& o = SceneObject::Create("piece", parent);
        o.transform().setPosition(pos);
        auto& r = o.AddComponent<SpriteRenderer>();
        r.sprite = Sprite::Create(t);
        r.setSortingOrder(order);
        return r;
    }
    static Color32 At(const Texture2D& t, int x, int y) { return t.GetPixel32(x, y); }
};

const Color32 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255};

TEST_F(TreatPictureTest, SpritesInOrderWithoutTheSkippedOnes) {
    SceneObject& root = SceneObject::Create("Dec");
    Piece(&root.transform(), Picture(50, 50, kBlue), {0.25f, 0.25f, 0}, 5);  // drawn last, whatever its place
    Piece(&root.transform(), Picture(100, 100, kRed), {0, 0, 0}, 1);
    SpriteRenderer& kept = Piece(&root.transform(), Picture(100, 100, kGreen), {0, 0, 0}, 9);
    auto pic = eating::TreatPicture(root.transform(), {0, 0, 0}, 200, 200, {&kept.transform()});
    ASSERT_TRUE(pic);
    EXPECT_EQ(At(*pic, 80, 80).r, 255);     // red in the middle
    EXPECT_EQ(At(*pic, 130, 130).b, 255);   // blue on top of it, above right
    EXPECT_EQ(At(*pic, 20, 20).a, 0);       // nothing outside the pieces
    // Nothing shows: no picture.
    SceneObject& empty = SceneObject::Create("Empty");
    EXPECT_FALSE(eating::TreatPicture(empty.transform(), {0, 0, 0}, 64, 64, {}));
}

TEST_F(TreatPictureTest, ClippedLayersAndAHalfTurn) {
    SceneObject& root = SceneObject::Create("Dec");
    // A juice layer shown only below y = 0.
    SpriteRenderer& layer = Piece(&root.transform(), Picture(100, 100, kRed), {0, 0, 0}, 1);
    auto mat = Material::Copy(*Material::DefaultSprite());
    mat->SetVector("_Rect", {-5, -5, 5, 0});
    layer.setSharedMaterial(mat);
    // A piece opaque in its top half, turned over: its bottom half shows.
    SpriteRenderer& turned = Piece(&root.transform(), Picture(100, 100, kBlue, 50, 100), {1.5f, 0, 0}, 2);
    turned.transform().setEulerAngles({0, 0, 180});
    auto pic = eating::TreatPicture(root.transform(), {0.75f, 0, 0}, 300, 200, {});
    ASSERT_TRUE(pic);
    EXPECT_EQ(At(*pic, 75, 70).r, 255);    // red below the line
    EXPECT_EQ(At(*pic, 75, 130).a, 0);     // clipped above it
    EXPECT_EQ(At(*pic, 225, 70).b, 255);   // the turned piece's opaque half is below
    EXPECT_EQ(At(*pic, 225, 130).a, 0);
    // Check points lie only over the opaque pixels.
    auto points = eating::EdibleCheckPoints(*pic, 20.f);
    ASSERT_FALSE(points->checkPoints->empty());
    for (Vec2 q : *points->checkPoints) EXPECT_LT(q.y, 0.f);
}

}  // namespace
