// The picture of a decorated treat: sprites in their sorting order across its roots,
// what is left out, layers clipped by a clip shader's "_Rect", a piece turned half
// round (a sprite or a painted coat); what it drew leaving the stage; a chosen piece fitted to the treat's size;
// and its check points.
#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "src/levels/eating/treat_picture.h"
#include "src/tools/paint/render_texture_painter.h"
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
    // A juice layer shown only below y = 0 (the clip shader's world rectangle).
    SpriteRenderer& layer = Piece(&root.transform(), Picture(100, 100, kRed), {0, 0, 0}, 1);
    auto mat = Material::Create("Glacimo/RectClip");
    mat->SetVector("_Rect", {-5, -5, 5, 0});
    layer.setSharedMaterial(mat);
    // A layer whose plain material only carries numbers in "_Rect" is drawn whole.
    SpriteRenderer& plain = Piece(&root.transform(), Picture(100, 100, kGreen), {0, 1.5f, 0}, 1);
    auto plainMat = Material::Copy(*Material::DefaultSprite());
    plainMat->SetVector("_Rect", {-2, -3, 2, -2.9f});
    plain.setSharedMaterial(plainMat);
    // A piece opaque in its top half, turned over: its bottom half shows.
    SpriteRenderer& turned = Piece(&root.transform(), Picture(100, 100, kBlue, 50, 100), {1.5f, 0, 0}, 2);
    turned.transform().setEulerAngles({0, 0, 180});
    auto pic = eating::TreatPicture(root.transform(), {0.75f, 0.75f, 0}, 300, 350, {});
    ASSERT_TRUE(pic);
    EXPECT_EQ(At(*pic, 75, 70).r, 255);    // red below the line
    EXPECT_EQ(At(*pic, 75, 130).a, 0);     // clipped above it
    EXPECT_EQ(At(*pic, 75, 210).g, 255);   // the plain layer whole, bottom
    EXPECT_EQ(At(*pic, 75, 290).g, 255);   // and top
    EXPECT_EQ(At(*pic, 225, 70).b, 255);   // the turned piece's opaque half is below
    EXPECT_EQ(At(*pic, 225, 130).a, 0);
    // Check points lie only over the opaque pixels.
    auto points = eating::EdibleCheckPoints(*pic, 20.f);
    ASSERT_FALSE(points->checkPoints->empty());
    for (Vec2 q : *points->checkPoints)
        EXPECT_GT(At(*pic, static_cast<int>(q.x * 100 + 150), static_cast<int>(q.y * 100 + 175)).a, 128) << q.x << ", " << q.y;
}

TEST_F(TreatPictureTest, ACoatPaintedOnAPopTurnedOverIsTurnedWithIt) {
    // The coat's picture is opaque in its top half and fully painted; the pop it lies on is
    // turned over, so on screen (and in the treat's picture) its opaque half is below.
    SceneObject& root = SceneObject::Create("Dec");
    SceneObject& pop = SceneObject::Create("Pop", &root.transform());
    pop.transform().setEulerAngles({0, 0, 180});
    SceneObject& coatObj = SceneObject::Create("Coat", &pop.transform());
    auto& coat = coatObj.AddComponent<RenderTexturePainter>();
    coat.paintType = RenderTexturePainter::PaintType::Scribble;
    coat.m_isEraser = true;  // starts fully shown, as an eaten coat does
    coat.setSourceTexture(Picture(100, 100, kBlue, 50, 100));
    coat.Init();
    ASSERT_TRUE(coat.renderTexture());
    auto pic = eating::TreatPicture(root.transform(), {0, 0, 0}, 200, 200, {});
    ASSERT_TRUE(pic);
    EXPECT_EQ(At(*pic, 100, 70).b, 255);
    EXPECT_EQ(At(*pic, 100, 130).a, 0);
}

TEST_F(TreatPictureTest, TwoRootsInOneOrderAndWhatWasDrawnLeavesTheStage) {
    SceneObject& dec = SceneObject::Create("Dec");
    SceneObject& cup = SceneObject::Create("Cup");
    SpriteRenderer& coat = Piece(&dec.transform(), Picture(100, 100, kBlue), {0, 0, 0}, 5);
    SpriteRenderer& juice = Piece(&cup.transform(), Picture(100, 100, kRed), {0.5f, 0, 0}, 2);
    SpriteRenderer& stick = Piece(&cup.transform(), Picture(20, 100, kGreen), {0.5f, -1, 0}, 9);
    auto pic = eating::TreatPicture(std::vector<Transform*>{&dec.transform(), &cup.transform(), &dec.transform()},
                                    {0, 0, 0}, 200, 200, {&stick.transform()});
    ASSERT_TRUE(pic);
    EXPECT_EQ(At(*pic, 120, 100).b, 255);  // the coat over the juice where both lie
    EXPECT_EQ(At(*pic, 175, 100).r, 255);  // the juice of the other root beside it
    EXPECT_EQ(At(*pic, 150, 30).a, 0);     // the stick stays out
    eating::HideTreat({&dec.transform(), &cup.transform()}, {&stick.transform()});
    EXPECT_FALSE(coat.enabled());
    EXPECT_FALSE(juice.enabled());
    EXPECT_TRUE(stick.enabled()) << "what stays on show is not hidden";
}

TEST_F(TreatPictureTest, AChosenPieceFittedToTheTreatsSize) {
    auto wide = Picture(100, 50, kRed);
    auto fitted = eating::FittedPicture(*wide, 300, 300);
    ASSERT_TRUE(fitted);
    EXPECT_EQ(fitted->width(), 300);
    EXPECT_EQ(At(*fitted, 5, 150).r, 255);   // as wide as the picture
    EXPECT_EQ(At(*fitted, 150, 150).r, 255);
    EXPECT_EQ(At(*fitted, 150, 20).a, 0);    // and no taller than its proportions
    EXPECT_EQ(At(*fitted, 150, 280).a, 0);
}

}  // namespace
