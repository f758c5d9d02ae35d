/*
 * Checks the vertices, indices and sort data that renderers put into a DrawList, without drawing
 * anything, and how materials and picture resources are set up for them. Each geometry test builds
 * an object, calls Emit or BuildStrip itself and compares the result with numbers worked out by
 * hand. The resource test writes real files to a temporary folder and loads them through the asset
 * root.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/io/asset_paths.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite_renderer.h"
#include "test_support.h"

using namespace engine;

class RenderGeometry : public testing_support::EngineTest {
protected:
    // A view from -10 to 10 on both axes, wide enough for the shapes in these tests; copies of it
    // are narrowed to test culling.
    RenderView View() {
        RenderView v;
        v.worldRect = Rect(-10, -10, 20, 20);
        return v;
    }
};

TEST_F(RenderGeometry, SpriteQuadFollowsTransformPivotAndFlip) {
    auto& o = SceneObject::Create("s");
    o.transform().setPosition({1, 2, 3});
    o.transform().setLocalScale({2, 1, 1});
    auto& r = o.AddComponent<SpriteRenderer>();
    // At the default 100 pixels per unit this is 1 x 0.5 units, and the scale makes it 2 x 0.5.
    // The pivot is the lower-left corner, so the quad runs from (1, 2) to (3, 2.5).
    r.sprite = Sprite::Create(Texture2D::Create(100, 50), Rect(0, 0, 100, 50), {0, 0});
    r.flipX = true;
    r.setSortingOrder(4);
    DrawList list;
    r.Emit(list, View());
    ASSERT_EQ(list.size(), 1u);
    const auto& v = list.vertices();
    EXPECT_EQ(v[0].position, Vec3(1, 2, 3));
    EXPECT_EQ(v[2].position, Vec3(3, 2.5f, 3));
    // The flip swaps the texture coordinates; the corners stay where they are.
    EXPECT_EQ(v[0].uv, Vec2(1, 0));  // flipped
    EXPECT_EQ(list.items()[0].sortingOrder, 4);
    EXPECT_FLOAT_EQ(list.items()[0].depth, 3.f);
    Bounds b = r.bounds();
    EXPECT_EQ(b.min(), Vec3(1, 2, 3));
    EXPECT_EQ(b.max(), Vec3(3, 2.5f, 3));

    // Outside the view, culled layer, or no sprite: nothing.
    RenderView far = View();
    far.worldRect = Rect(50, 50, 1, 1);
    far.cullingMask = 0xFFFFFFFFu;
    DrawList none;
    r.Emit(none, far);
    RenderView culled = View();
    // Clears bit 0, the layer this object is on.
    culled.cullingMask = ~1u;
    r.Emit(none, culled);
    r.sprite.reset();
    r.Emit(none, View());
    EXPECT_TRUE(none.empty());
}

TEST_F(RenderGeometry, InstanceMaterialLeavesTheSharedOneAlone) {
    auto shared = Material::Create("Glacimo/RectClip");
    shared->SetVector("_Rect", {0, 0, 1, 1});
    auto& a = SceneObject::Create("a").AddComponent<SpriteRenderer>();
    auto& b = SceneObject::Create("b").AddComponent<SpriteRenderer>();
    a.setSharedMaterial(shared);
    b.setSharedMaterial(shared);
    // Asking for the renderer's own material makes a copy of the shared one, so changes to it
    // don't reach b.
    auto inst = a.material();
    EXPECT_NE(inst, shared);
    EXPECT_EQ(a.material(), inst);  // made once
    inst->SetVector("_Rect", {0, 0, 1, 2});
    EXPECT_EQ(shared->GetVector("_Rect").w, 1.f);
    EXPECT_EQ(b.sharedMaterial(), shared);
    EXPECT_EQ(inst->shader(), shared->shader());
    // Unset properties read the shader's defaults; blend codes override the shader's blend.
    EXPECT_EQ(inst->GetColor("_Color"), Color::white());
    EXPECT_EQ(inst->blend(), BlendState::Normal());
    // The pair of codes 1 and 1 reads back as One and One. One is set as a float and the other as
    // an integer, and both must count.
    inst->SetFloat("_BlendSrc", 1);
    inst->SetInt("_BlendDst", 1);
    EXPECT_EQ(inst->blend(), BlendState(BlendFactor::One, BlendFactor::One));
    LogCapture log;
    log.Quiet();
    // An unknown shader name falls back to the default sprite shader and is logged, so the
    // material can still be used.
    EXPECT_EQ(Material::Create("No/Such")->shader()->name(), "Sprites/Default");
    EXPECT_TRUE(log.Contains("No/Such"));
}

TEST_F(RenderGeometry, MeshRendererSkipsBadTrianglesAndDefaultsMissingChannels) {
    auto& o = SceneObject::Create("m");
    auto& f = o.AddComponent<MeshFilter>();
    auto& r = o.AddComponent<MeshRenderer>();
    auto mesh = f.mesh();
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    mesh->uv = {{0, 0}, {1, 0}};
    // The middle triangle names vertex 9 of a mesh with 4 vertices, so it alone is dropped: 9 - 3
    // = 6 indices remain.
    mesh->triangles = {0, 1, 2, 2, 3, 9, 2, 3, 0};
    mesh->RecalculateBounds();
    EXPECT_EQ(mesh->bounds().max(), Vec3(1, 1, 0));
    DrawList list;
    r.Emit(list, View());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.items()[0].indexCount, 6u);
    // Vertex 3 has no entry in the two-element uv list and gets (0, 0); the mesh has no colours at
    // all, so it is drawn white.
    EXPECT_EQ(list.vertices()[3].uv, Vec2(0, 0));
    EXPECT_EQ(list.vertices()[3].color, Color32(255, 255, 255, 255));
    mesh->Destroy();
    DrawList none;
    r.Emit(none, View());
    EXPECT_TRUE(none.empty());
}

TEST_F(RenderGeometry, LineBandHasItsWidthAndColourGradient) {
    auto& o = SceneObject::Create("l");
    auto& line = o.AddComponent<LineRenderer>();
    // Two segments of length 2, first to the right and then up, which make one right-angled
    // corner.
    line.positions = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}};
    line.startWidth = 0.2f;
    line.endWidth = 0.6f;
    line.startColor = Color::red();
    line.endColor = Color::blue();
    auto strip = line.BuildStrip();
    // Two vertices for each of the three points, one on either side of the line.
    ASSERT_EQ(strip.size(), 6u);
    // The line starts along x, so its width of 0.2 is spread across y, 0.1 up and 0.1 down.
    EXPECT_NEAR(strip[0].position.y, 0.1f, 1e-5);
    EXPECT_NEAR(strip[1].position.y, -0.1f, 1e-5);
    EXPECT_NEAR(strip[4].position.x - strip[5].position.x, -0.6f, 1e-5);  // last point, width 0.6 across x
    EXPECT_EQ(strip[0].color, Color32(255, 0, 0, 255));
    EXPECT_EQ(strip[5].color, Color32(0, 0, 255, 255));
    // The corner is mitred: its offset is longer than half the width there.
    EXPECT_GT((Vec2(strip[2].position) - Vec2(2, 0)).magnitude(), 0.2f);
    // A single point has no direction, so no band can be built.
    line.positions = {{1, 1, 0}};
    EXPECT_TRUE(line.BuildStrip().empty());
}

TEST_F(RenderGeometry, ResourcesLoadPicturesSpritesAndSheets) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's folders.
    fs::path root = fs::temp_directory_path() / ("glacimo_render_res_" + std::to_string(::getpid()));
    fs::create_directories(root / "Resources" / "UI");
    Image img{4, 2, std::vector<Color32>(8, Color32(0, 255, 0, 255))};
    // Rows are stored from the bottom up, so index 7 is row 1, column 3.
    img.pixels[7] = Color32(255, 0, 0, 255);  // top-right pixel
    auto png = ImageCodec::EncodePNG(img);
    for (const char* name : {"UI/pic.png", "UI/sheet.png"}) {
        std::ofstream(root / "Resources" / name, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                                         static_cast<std::streamsize>(png.size()));
    }
    // The description next to sheet.png is what makes it load as two sprites, while pic.png, with
    // the same bytes, loads as one.
    std::ofstream(root / "Resources" / "UI" / "sheet.xml")
        << "<TextureAtlas imagePath=\"sheet.png\"><SubTexture name=\"a\" x=\"0\" y=\"0\" width=\"2\" height=\"1\"/>"
           "<SubTexture name=\"b\" x=\"2\" y=\"1\" width=\"2\" height=\"1\" pivotX=\"0\" pivotY=\"1\"/></TextureAtlas>";
    std::ofstream(root / "Resources" / "UI" / "broken.png") << "not a picture";
    AssetPaths::SetRoot(root);

    // Paths are relative to the Resources folder and carry no extension.
    auto tex = Resources::Load<Texture2D>("UI/pic");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->name(), "pic");
    EXPECT_EQ(tex->GetPixel32(3, 1), Color32(255, 0, 0, 255));
    auto sprite = Resources::Load<Sprite>("UI/pic");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->rect(), Rect(0, 0, 4, 2));
    EXPECT_EQ(sprite->pivot(), Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), 100.f);
    EXPECT_FALSE(sprite->packed());

    auto sheet = Resources::LoadAll<Sprite>("UI/sheet");
    ASSERT_EQ(sheet.size(), 2u);
    auto a = SpriteSheet::Find(sheet, "a");
    ASSERT_TRUE(a);
    // The XML counts y from the top and the sprite's rectangle from the bottom. In a picture 2
    // high, "a" gets 2 - 0 - 1 = 1 and "b" gets 2 - 1 - 1 = 0.
    EXPECT_EQ(a->rect(), Rect(0, 1, 2, 1));  // top row of the picture
    EXPECT_TRUE(a->packed());
    EXPECT_EQ(SpriteSheet::Find(sheet, "b")->rect(), Rect(2, 0, 2, 1));
    EXPECT_EQ(SpriteSheet::Find(sheet, "b")->pivot(), Vec2(0, 1));
    // Sprites of one sheet share one texture, which lets them be drawn together.
    EXPECT_EQ(a->texture(), sheet[1]->texture());

    LogCapture log;
    log.Quiet();
    EXPECT_EQ(Resources::Load<Texture2D>("UI/broken"), nullptr);
    EXPECT_EQ(Resources::Load<Sprite>("UI/missing"), nullptr);
    EXPECT_TRUE(SpriteSheet::Parse("<nope", tex, "bad").empty());
    // Undefined or endless rectangles are refused; the sound entries stay.
    auto odd = SpriteSheet::Parse(
        "<TextureAtlas><SubTexture name=\"n\" x=\"nan\" y=\"0\" width=\"1\" height=\"1\"/>"
        "<SubTexture name=\"i\" x=\"0\" y=\"0\" width=\"inf\" height=\"1\"/>"
        "<SubTexture name=\"p\" x=\"0\" y=\"0\" width=\"1\" height=\"1\" pivotX=\"nan\"/>"
        "<SubTexture name=\"ok\" x=\"0\" y=\"0\" width=\"1\" height=\"1\"/></TextureAtlas>",
        tex, "odd");
    // Three of the four entries carry a value that isn't finite; they are skipped one by one and
    // the rest of the sheet still loads.
    ASSERT_EQ(odd.size(), 1u);
    EXPECT_EQ(odd[0]->name(), "ok");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "sprite 'n': its rectangle, pivot or pixels per unit is not a finite"));
    EXPECT_EQ(Sprite::Create(tex, Rect(0, 0, 1, 1), {0.5f, 0.5f}, NAN), nullptr);
    fs::remove_all(root);
}
