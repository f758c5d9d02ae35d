/*
 * Turns screen points into pen marks on a CPU canvas and shows that canvas on a quad built at run
 * time. Init must come first: it creates the canvas, both materials and the quad, and Dispose
 * undoes this so that Init can run again. Drawing and ClickDraw map their point through
 * ScreenToCanvasPixel and blend by the pen material's current settings, so a change of mode acts
 * on the next mark. A stroke lives in m_isDrawing and m_prevMousePosition, which link one Drawing
 * call to the next until EndDraw. Marks reach the quad when LateUpdate finds the canvas dirty.
 */
#include "src/tools/paint/render_texture_painter.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/paint_canvas.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

using engine::Color;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;

namespace {

// The comparisons are strict, so rectangles that merely share an edge do not overlap: 0..10 and
// 10..20 give false.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.xMax() > b.xMin() && a.xMin() < b.xMax() && a.yMin() < b.yMax() && a.yMax() > b.yMin();
}

// A rectangle in upper-left canvas pixels, as the PaintCanvas's lower-left rectangle.
Rect Flip(const Rect& r, int height) { return {r.x, height - r.y - r.height, r.width, r.height}; }

// A point has no height to take off: on a canvas 512 high, y 10 becomes 502, while a rectangle at
// y 10 with height 20 starts at 482.
Vec2 Flip(Vec3 p, int height) { return {p.x, height - p.y}; }

engine::BlendState BlendOf(const engine::Material& m) { return m.blend(); }

// The pen colour of a material of the paint shader: "_Color" with alpha times "_Alpha".
Color TintOf(const engine::Material& m) {
    // A material without "_Alpha" counts as 1, which leaves the colour's own alpha as it is.
    Color c = m.color();
    c.a *= m.IsSet("_Alpha") ? m.GetFloat("_Alpha") : 1.f;
    return c;
}

float CutoffOf(const engine::Material& m) { return m.IsSet("_Cutoff") ? m.GetFloat("_Cutoff") : 0.f; }

}  // namespace

const std::string& RenderTexturePainter::ShowCanvas() {
    static const std::string k = "_ShowCanvas";
    return k;
}

const std::string& RenderTexturePainter::Cutoff() {
    static const std::string id = "_Cutoff";
    return id;
}
const std::string& RenderTexturePainter::BlendSrc() {
    static const std::string id = "_BlendSrc";
    return id;
}
const std::string& RenderTexturePainter::BlendDst() {
    static const std::string id = "_BlendDst";
    return id;
}

// ---------------------------------------------------------------- properties

void RenderTexturePainter::setSortingLayerName(const std::string& name) {
    // The name is stored even when there is no renderer yet; BuildQuad applies it later.
    m_SortingLayerName = name;
    if (auto* r = GetComponent<engine::MeshRenderer>()) r->setSortingLayerName(name);
}

void RenderTexturePainter::setSortingOrder(int order) {
    m_SortingOrder = order;
    if (auto* r = GetComponent<engine::MeshRenderer>()) r->setSortingOrder(order);
}

void RenderTexturePainter::setCanvasWidth(int w) {
    // Sizes under 2 are ignored and the old one stays. Before Init only the field changes, and
    // Init replaces it with the source's width when useSourceTexSize is on and a source is set.
    if (w < 2) return;
    m_canvasWidth = w;
    if (m_rt) m_rt->Resize(w, m_rt->height());
}

void RenderTexturePainter::setCanvasHeight(int h) {
    if (h < 2) return;
    m_canvasHeight = h;
    if (m_rt) m_rt->Resize(m_rt->width(), h);
}

void RenderTexturePainter::setSourceTexture(std::shared_ptr<engine::Texture2D> tex) {
    m_sourceTex = std::move(tex);
    if (m_sourceTex) m_sourceTex->KeepReadable();  // the canvas reads its pixels
    if (m_canvasMat) m_canvasMat->SetTexture("_SourceTex", m_sourceTex);
}

void RenderTexturePainter::setMaskTexture(std::shared_ptr<engine::Texture2D> tex) {
    m_maskTex = std::move(tex);
    if (m_maskTex) m_maskTex->KeepReadable();  // strokes read its alpha
    if (m_canvasMat) m_canvasMat->SetTexture("_MaskTex", m_maskTex);
}

void RenderTexturePainter::setCanvasColor(const Color& c) {
    m_canvasColor = c;
    if (m_canvasMat) m_canvasMat->setColor(c);
}

void RenderTexturePainter::setCanvasAlpha(float a) {
    m_canvasColor.a = a;
    // The alpha goes into "_Alpha" while the material's colour stays untouched. DisplayedPicture
    // multiplies by "_Alpha" for every paint type.
    if (m_canvasMat) m_canvasMat->SetFloat("_Alpha", a);
}

void RenderTexturePainter::setIsErase(bool erase) {
    m_isEraser = erase;
    // Before Init there is no pen material, so only the flag is kept; Init reads it to choose the
    // pen's blend, and ResetCanvas to choose the clear colour.
    if (!m_inited || !m_penMat) return;
    // Cleared first so that a cutoff left by a line type does not carry over into erasing or
    // scribbling; the line cases below set their own again.
    m_penMat->SetFloat(Cutoff(), 0.f);
    if (erase) {
        // Zero and OneMinusSrcAlpha add nothing of the pen and keep the canvas times (1 - pen
        // alpha): a pen alpha of 0.25 leaves 75% of what was there.
        m_penMat->SetFloat(BlendSrc(), kZero);
        m_penMat->SetFloat(BlendDst(), kOneMinusSrcAlpha);
        return;
    }
    m_penMat->SetFloat(BlendSrc(), kSrcAlpha);
    switch (paintType) {
        case PaintType::DrawColorfulLine:
            m_penMat->SetFloat(BlendDst(), static_cast<float>(drawColorfulLinePenMatProperty.blendMode));
            m_penMat->SetFloat(Cutoff(), drawColorfulLinePenMatProperty.cutoff);
            break;
        case PaintType::DrawLine:
            m_penMat->SetFloat(BlendDst(), static_cast<float>(drawLinePenMatProperty.blendMode));
            m_penMat->SetFloat(Cutoff(), drawLinePenMatProperty.cutoff);
            break;
        // A destination factor of One makes stamps add to the canvas, so overlapping strokes build
        // up coverage.
        case PaintType::Scribble: m_penMat->SetFloat(BlendDst(), kOne); break;
        default: m_penMat->SetFloat(BlendDst(), kSrcAlpha); break;
    }
}

// ---------------------------------------------------------------- set-up

std::shared_ptr<engine::Shader> RenderTexturePainter::PaintShaderOrDefault() const {
    // Read while Init builds the materials, so a shader assigned later takes effect only after
    // Dispose and another Init.
    return m_paintShader ? m_paintShader : engine::Shader::Find("Glacimo/Paint");
}

std::shared_ptr<engine::Shader> RenderTexturePainter::ScribbleShaderOrDefault() const {
    return m_scribbleShader ? m_scribbleShader : engine::Shader::Find("Glacimo/Scribble");
}

std::shared_ptr<engine::Material> RenderTexturePainter::CreateMat(const std::shared_ptr<engine::Shader>& shader,
                                                                  const Color& c, int src, int dst, float alpha,
                                                                  float cutoff) {
    // Sets each property that TintOf and CutoffOf look up, so their fallbacks matter only for
    // materials made elsewhere.
    auto mat = engine::Material::Create(shader, "paint material");
    mat->SetFloat(BlendSrc(), static_cast<float>(src));
    mat->SetFloat(BlendDst(), static_cast<float>(dst));
    mat->setColor(c);
    mat->SetFloat(Cutoff(), cutoff);
    mat->SetFloat("_Alpha", alpha);
    return mat;
}

void RenderTexturePainter::Init() {
    // Repeated calls do nothing until Dispose clears the flag, so an early call by an owner and
    // the one from Start can coexist.
    if (m_inited) return;
    m_inited = true;
    if (useSourceTexSize && m_sourceTex) {
        // At least one pixel each way, because ScreenToCanvasPixel divides by the canvas size.
        m_canvasWidth = std::max(1, m_sourceTex->width());
        m_canvasHeight = std::max(1, m_sourceTex->height());
    }
    m_rt = std::make_shared<engine::PaintCanvas>(m_canvasWidth, m_canvasHeight);

    if (IsLineType()) {
        m_canvasColor = Color(1, 1, 1, 1);
        m_canvasMat = CreateMat(PaintShaderOrDefault(), Color::white(), kOne, kOneMinusSrcAlpha, 1.f, 0.f);
    } else if (paintType == PaintType::Scribble) {
        m_canvasMat = CreateMat(ScribbleShaderOrDefault(), m_canvasColor, kSrcAlpha, kOneMinusSrcAlpha, 1.f, 0.02f);
        m_canvasMat->SetTexture("_SourceTex", m_sourceTex);
    } else {
        m_canvasMat = CreateMat(PaintShaderOrDefault(), m_canvasColor, kSrcAlpha, kOneMinusSrcAlpha, 1.f, 0.02f);
    }
    if (m_maskTex) m_canvasMat->SetTexture("_MaskTex", m_maskTex);
    // Has to follow the canvas size and m_canvasMat, since the quad takes its dimensions from the
    // one and its material from the other.
    BuildQuad();

    auto paint = PaintShaderOrDefault();
    // An eraser works the other way round: ResetCanvas below fills the canvas with opaque colour,
    // and the pen takes alpha away.
    if (m_isEraser) {
        m_canvasColor.a = 1.f;
        m_penMat = CreateMat(paint, m_penColor, kZero, kOneMinusSrcAlpha, 1.f, 0.01f);
    } else if (IsLineType()) {
        m_penMat = CreateMat(paint, m_penColor, kOne, kOneMinusSrcAlpha, m_penColor.a, 0.01f);
        // Replaces the 0.01 passed above. Fragments with alpha below 1 are dropped, so the soft
        // rim of a pen picture leaves a hard edge.
        m_penMat->SetFloat(Cutoff(), 1.f);
    } else if (paintType == PaintType::Scribble) {
        m_canvasColor.a = 0.f;
        m_penMat = CreateMat(paint, m_penColor, kSrcAlpha, kOne, 1.f, 0.01f);
    } else {
        m_penMat = CreateMat(paint, m_penColor, kSrcAlpha, kOneMinusSrcAlpha, 1.f, 0.01f);
    }

    if (isShowSource) {
        // Without a source the canvas keeps the content it was constructed with.
        if (m_rt && m_sourceTex) m_rt->CopyFrom(*m_sourceTex);
    } else {
        ResetCanvas();
    }
    // Gives the quad its texture at once instead of waiting for the next LateUpdate.
    PushCanvas();
}

void RenderTexturePainter::BuildQuad() {
    // Half extents at 100 pixels to a unit: a canvas 512 wide gives 2.56, so the quad spans 5.12
    // units. ScreenToCanvasPixel relies on the same scale and on the quad being centred on the
    // object.
    const float hw = m_canvasWidth / 200.f, hh = m_canvasHeight / 200.f;
    auto mesh = engine::Mesh::Create("paint canvas quad");
    mesh->vertices = {{hw, hh, 0}, {hw, -hh, 0}, {-hw, -hh, 0}, {-hw, hh, 0}};
    mesh->uv = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    mesh->triangles = {0, 1, 2, 2, 3, 0};
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
    // Components already on the object are reused, and only a missing one is added.
    auto* filter = GetComponent<engine::MeshFilter>();
    if (!filter) filter = &gameObject().AddComponent<engine::MeshFilter>();
    filter->sharedMesh = mesh;
    auto* renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer) renderer = &gameObject().AddComponent<engine::MeshRenderer>();
    renderer->setSharedMaterial(m_canvasMat);
    renderer->setSortingLayerName(m_SortingLayerName);
    renderer->setSortingOrder(m_SortingOrder);
}

void RenderTexturePainter::PushCanvas() {
    if (!m_rt || !m_canvasMat) return;
    const auto& tex = m_rt->texture();
    // The scribble material holds two pictures, the source in "_SourceTex" and the canvas in
    // "_RenderTex"; the paint material takes the canvas as its main texture.
    m_canvasMat->SetTexture(paintType == PaintType::Scribble ? "_RenderTex" : "_MainTex", tex);
}

void RenderTexturePainter::Start() {
    // With isAutoInit off, the owner has to call Init; until then Drawing returns without effect.
    if (isAutoInit) Init();
}

void RenderTexturePainter::LateUpdate() {
    // However many marks a frame makes, the dirty flag reduces them to one push.
    if (m_rt && m_rt->dirty()) PushCanvas();
}

void RenderTexturePainter::OnDestroy() {
    if (isAutoDestroy) Dispose();
}

// ---------------------------------------------------------------- canvas states

void RenderTexturePainter::ResetCanvas() {
    if (!m_rt) return;
    // The blank state depends on the mode: opaque canvas colour for an eraser, clear for lines,
    // and otherwise the canvas colour with alpha 0, which keeps its rgb under the strokes to come.
    if (m_isEraser) {
        Color c = m_canvasColor;
        c.a = 1.f;
        m_rt->Clear(c);
    } else if (IsLineType()) {
        m_rt->Clear(Color::clear());
    } else {
        Color c = m_canvasColor;
        c.a = 0.f;
        m_rt->Clear(c);
    }
}

void RenderTexturePainter::ClearCanvas() {
    // Unlike ResetCanvas this ignores the mode, so an eraser's canvas also ends up transparent.
    if (m_rt) m_rt->Clear(Color::clear());
}

void RenderTexturePainter::FillCanvas() {
    if (m_rt && m_sourceTex) m_rt->CopyFrom(*m_sourceTex);
}

void RenderTexturePainter::ShowScribbleComplete() {
    // Line types have no finished picture to jump to. For the others, finished means fully
    // transparent with an eraser and a copy of the whole source without one.
    if (paintType != PaintType::Scribble && paintType != PaintType::None) return;
    if (!m_rt) return;
    if (m_isEraser) {
        Color c = m_canvasColor;
        c.a = 0.f;
        m_rt->Clear(c);
    } else if (m_sourceTex) {
        m_rt->CopyFrom(*m_sourceTex);
    }
}

void RenderTexturePainter::Dispose() {
    m_inited = false;
    if (m_rt) {
        // renderTexture() hands out the shared pointer, so another holder may outlive this one; it
        // is left with a blank canvas rather than old strokes. The reset has to come before the
        // pointer is dropped.
        ResetCanvas();
        m_rt.reset();
    }
    // While the object itself goes, its components go with it.
    if (!gameObject().destroying()) {
        if (auto* f = GetComponent<engine::MeshFilter>()) engine::DestroyImmediate(f);
        if (auto* r = GetComponent<engine::MeshRenderer>()) engine::DestroyImmediate(r);
    }
    if (m_canvasMat) {
        // Dropping the pointer alone would only give up this reference, and canvasMat() may have
        // shared it.
        m_canvasMat->Destroy();
        m_canvasMat.reset();
    }
    if (m_penMat) {
        m_penMat->Destroy();
        m_penMat.reset();
    }
}

// ---------------------------------------------------------------- drawing

bool RenderTexturePainter::ScreenToCanvasPixel(Vec3 screenPos, const engine::Camera* camera, Vec3& pixel,
                                               Vec2* uvOut) const {
    if (!camera) camera = engine::Camera::main();
    if (!camera) return false;
    const Vec3 world = camera->ScreenToWorldPoint(screenPos);
    // The inverse transform removes the object's position, rotation and scale; times 100 turns
    // units into pixels from the quad's centre. On a 512 x 512 canvas, local (1.28, 1.28) becomes
    // (128, 128), uv (0.75, 0.75) and pixel (384, 128).
    const Vec3 local = transform().InverseTransformPoint(world) * 100.f;
    const float w = static_cast<float>(m_rt ? m_rt->width() : m_canvasWidth);
    const float h = static_cast<float>(m_rt ? m_rt->height() : m_canvasHeight);
    const Vec2 uv{(local.x + w / 2) / w, (local.y + h / 2) / h};
    // uv keeps a lower-left origin and is not clamped: a point off the quad lies outside 0..1 and
    // still returns true, so callers must do their own bounds test.
    if (uvOut) *uvOut = uv;
    pixel = Vec3(uv.x * w, h - uv.y * h, 0);
    return true;
}

void RenderTexturePainter::DrawPicture(engine::PaintCanvas& target, const engine::Texture2D& picture, Rect rect,
                                       const engine::Material& mat) {
    target.DrawTexture(picture, Flip(rect, target.height()), TintOf(mat), BlendOf(mat), CutoffOf(mat));
}

void RenderTexturePainter::DrawPicture(engine::PaintCanvas& target, const engine::PaintCanvas& picture, Rect rect,
                                       const engine::Material& mat) {
    target.DrawCanvas(picture, Flip(rect, target.height()), TintOf(mat), BlendOf(mat), CutoffOf(mat));
}

void RenderTexturePainter::ClickDraw(Vec3 screenPos, const engine::Camera* camera,
                                     std::shared_ptr<engine::Texture2D> pen, float /*penScale*/,
                                     std::shared_ptr<engine::Material> drawMat,
                                     std::shared_ptr<engine::PaintCanvas> rt) {
    if (!pen) pen = penTex;
    if (!drawMat) drawMat = m_penMat;
    if (!rt) rt = m_rt;
    if (!pen || !drawMat || !rt) return;
    Vec3 pixel;
    Vec2 uv;
    if (!ScreenToCanvasPixel(screenPos, camera, pixel, &uv)) return;
    // The range is half open: uv 0 is accepted and uv 1 is not.
    if (uv.x < m_uv.xMin() || uv.x >= m_uv.xMax() || uv.y < m_uv.yMin() || uv.y >= m_uv.yMax()) return;
    // A 64 x 64 pen at brushScale 0.5 gives a 32 x 32 stamp whose corner lies 16 pixels left of
    // and above the point.
    const float w = pen->width() * brushScale, h = pen->height() * brushScale;
    const Rect stamp(pixel.x - w / 2, pixel.y - h / 2, w, h);
    if (!Overlaps(stamp, Rect(0, 0, static_cast<float>(rt->width()), static_cast<float>(rt->height())))) return;
    // setPenColor changes only the field, so the colour is copied to the material here. A drawMat
    // supplied by the caller keeps its own colour.
    if (m_penMat) m_penMat->setColor(m_penColor);
    DrawPicture(*rt, *pen, stamp, *drawMat);
}

void RenderTexturePainter::Drawing(Vec3 screenPos, const engine::Camera* camera, bool drawOutside) {
    if (!m_rt || !m_penMat) return;
    Vec3 current;
    if (!ScreenToCanvasPixel(screenPos, camera, current)) return;
    // The first step uses its point as both ends; the length is then 0 and both draw methods
    // return early. EndDraw clears the flag so that the next stroke does not join this one.
    if (!m_isDrawing) {
        m_isDrawing = true;
        m_prevMousePosition = current;
    }
    if (paintType == PaintType::DrawColorfulLine && !paintColorful.empty()) {
        const float step = engine::Time::deltaTime() * colorChangeRate;
        // setColorfulIndex does not check its value and the index starts at 1, so a list with a
        // single colour would otherwise be read past its end.
        if (m_colorfulIndex < 0 || m_colorfulIndex >= static_cast<int>(paintColorful.size())) m_colorfulIndex = 0;
        m_penColor = Color::Lerp(m_penColor, paintColorful[m_colorfulIndex], step);
        m_colorfulTime += step;
        // At a rate of 2 and a frame of 0.125 s each step is 0.25; four steps make exactly 1,
        // which is not enough, and the fifth moves to the next colour. The modulo wraps from the
        // last colour to the first.
        if (m_colorfulTime > 1.f) {
            m_colorfulIndex = (m_colorfulIndex + 1) % static_cast<int>(paintColorful.size());
            m_colorfulTime = 0.f;
        }
    }
    // DrawLerp takes its colour from the material, so line types refresh it here; a scribble pen
    // keeps the one set by Init or the last ClickDraw.
    if (IsLineType()) m_penMat->setColor(m_penColor);
    if (useVectorGraphic) {
        DrawVector(m_prevMousePosition, current, drawOutside);
    } else {
        DrawLerp(m_prevMousePosition, current, drawOutside);
    }
    // Updated even when the step fell outside the canvas, so the next segment starts from the
    // pointer's real position.
    m_prevMousePosition = current;
}

void RenderTexturePainter::DrawVector(Vec3 p, Vec3 c, bool drawOutside) {
    const Vec2 p2{p.x, p.y}, c2{c.x, c.y};
    // Two equal points give no direction to normalise for the quad below. The negated test also
    // stops a NaN distance.
    if (!(Vec2::Distance(p2, c2) > 0.f)) return;
    // Only the pen's width counts: 64 pixels at brushScale 0.5 give a radius of 16. Without a pen
    // picture, brushScale itself is the radius in pixels.
    const float r = penTex ? brushScale * penTex->width() / 2.f : brushScale;
    const int H = m_rt->height();
    const Rect canvas(0, 0, static_cast<float>(m_rt->width()), static_cast<float>(H));
    if (!drawOutside && !Overlaps(Rect(c.x - r, c.y - r, r, r), canvas)) return;

    // The vertex colour carries the pen colour; alpha as the paint shader scales it.
    Color colour = m_penColor;
    colour.a *= m_penMat->IsSet("_Alpha") ? m_penMat->GetFloat("_Alpha") : 1.f;
    const auto blend = m_penMat->blend();
    const float cutoff = CutoffOf(*m_penMat);

    std::vector<Vec2> strip;
    // b runs from 0 to 6.4 in steps of 0.2, the first value past a full turn, which makes 33
    // rounds of 6 points, or 198.
    strip.reserve(198);
    auto rim = [&](Vec2 centre, float a) { return Vec2{centre.x + r * std::sin(a), centre.y + r * std::cos(a)}; };
    float a = -0.2f;
    while (true) {
        const float b = a + 0.2f;
        // Each round adds a wedge of the disc at the start point, then the matching wedge at the
        // end point. Together they form the stroke's round caps, and the strip's linking triangles
        // stay within its outline.
        strip.push_back(p2);
        strip.push_back(rim(p2, a));
        strip.push_back(rim(p2, b));
        strip.push_back(c2);
        strip.push_back(rim(c2, a));
        strip.push_back(rim(c2, b));
        if (!(b < 6.28318f)) break;
        a = b;
    }
    // The geometry above is in y-down pixels and is flipped only now, as the canvas expects a
    // lower-left origin.
    for (auto& v : strip) v = Flip(Vec3(v.x, v.y, 0), H);
    m_rt->FillTriangleStrip(strip, colour, blend, cutoff);

    // The body between the caps: n is the direction turned by 90 degrees and stretched to the
    // radius. From (0, 0) to (10, 0) with r = 2, n is (0, 2) and the corners are (0, 2), (0, -2),
    // (10, -2) and (10, 2).
    const Vec2 d = (c2 - p2).normalized();
    const Vec2 n = Vec2{-d.y, d.x} * r;
    const Vec2 quad[4] = {p2 + n, p2 - n, c2 - n, c2 + n};
    const std::vector<Vec2> tris = {Flip(Vec3(quad[0].x, quad[0].y, 0), H), Flip(Vec3(quad[1].x, quad[1].y, 0), H),
                                    Flip(Vec3(quad[2].x, quad[2].y, 0), H), Flip(Vec3(quad[2].x, quad[2].y, 0), H),
                                    Flip(Vec3(quad[3].x, quad[3].y, 0), H), Flip(Vec3(quad[0].x, quad[0].y, 0), H)};
    m_rt->FillTriangles(tris, colour, blend, cutoff);
}

void RenderTexturePainter::DrawLerp(Vec3 p, Vec3 c, bool drawOutside) {
    if (!penTex) return;
    const float L = Vec2::Distance({p.x, p.y}, {c.x, c.y});
    if (!(L > 0.f)) return;
    const float w = brushScale * penTex->width(), h = brushScale * penTex->height();
    // The smaller pen side sets the spacing: a 64 x 32 pen at scale 1 with drawLerpDamp 0.25 is
    // stamped every 8 pixels, so a move of 20 pixels stamps at 0, 8 and 16.
    const float s = std::min(w, h) * drawLerpDamp;
    // A spacing of zero would never advance: one stamp at the start point instead.
    const Rect canvas(0, 0, static_cast<float>(m_rt->width()), static_cast<float>(m_rt->height()));
    // The end point itself is left out; it is the start of the next step and would otherwise be
    // stamped twice.
    for (float t = 0.f; t < L; t += s) {
        const float k = t / L;
        const Vec2 centre{p.x + (c.x - p.x) * k, p.y + (c.y - p.y) * k};
        const Rect rect(centre.x - w / 2, centre.y - h / 2, w, h);
        if (drawOutside || Overlaps(rect, canvas)) DrawPicture(*m_rt, *penTex, rect, *m_penMat);
        if (!(s > 0.f)) break;
    }
}

engine::PaintCanvas RenderTexturePainter::DisplayedPicture() const {
    // A one-pixel picture stands for "no canvas", so callers get a valid object before Init and
    // after Dispose.
    if (!m_rt) return engine::PaintCanvas(1, 1);
    const int W = m_rt->width(), H = m_rt->height();
    const float alpha = m_canvasMat && m_canvasMat->IsSet("_Alpha") ? m_canvasMat->GetFloat("_Alpha") : 1.f;
    const Color tint = m_canvasMat ? m_canvasMat->color() : Color::white();
    engine::PaintCanvas out(W, H);
    if (paintType == PaintType::Scribble) {
        // A material that never had this property set counts as off, so the source is revealed.
        const bool showCanvas = m_canvasMat && m_canvasMat->IsSet(ShowCanvas()) && m_canvasMat->GetFloat(ShowCanvas()) > 0.5f;
        if (showCanvas) out.CopyFrom(*m_rt);
        else if (!m_sourceTex) return out;
        else out.CopyFrom(m_rt->Revealed(*m_sourceTex));
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                Color c = out.at(x, y).toColor();
                // The half-pixel offset samples pixel centres: with W = 4, x = 0 reads at 0.125.
                // Because the coordinates are fractions, a mask of another size is stretched over
                // the canvas.
                const float mask = m_maskTex ? m_maskTex->GetPixelBilinear((x + 0.5f) / W, (y + 0.5f) / H).a : 1.f;
                out.set(x, y, engine::Color32::From(Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * mask * alpha)));
            }
        }
    } else {
        out.CopyFrom(*m_rt);
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                // Here the material colour's alpha counts as well as "_Alpha", and the mask is not
                // applied; the scribble branch uses only the colour's rgb.
                Color c = out.at(x, y).toColor() * tint;
                c.a *= alpha;
                out.set(x, y, engine::Color32::From(c));
            }
        }
    }
    return out;
}
