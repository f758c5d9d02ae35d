/*
 * Measures how much of a shape has been painted by moving grid points from a list of open points
 * to a list of ticked ones. Screen positions are turned into this object's local space, where the
 * points lie, and Drawing ticks along the path between two calls. Reverse strokes move points
 * back. Reset must have filled both lists before ticks have any effect, and it also sets the brush
 * size that spaces them.
 */
#include "src/tools/paint/paint_complete_checker.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "src/tools/paint/render_texture_painter.h"
#include "src/tools/paint/scribble_check_data.h"

using engine::Vec2;
using engine::Vec3;

namespace {
const std::vector<Vec2>& Empty() {
    // Static, so the accessors can return a reference that stays valid when there is no list.
    static const std::vector<Vec2> none;
    return none;
}
}  // namespace

float PaintCompleteChecker::Progress() const {
    if (m_totalCount <= 0) return 0.f;
    const size_t left = m_checkPoints ? m_checkPoints->size() : 0;
    // With 200 points at reset and 50 still open this gives 0.75. A total of zero reports 0, not
    // complete.
    return 1.f - static_cast<float>(left) / static_cast<float>(m_totalCount);
}

const std::vector<Vec2>& PaintCompleteChecker::checkPoints() const { return m_checkPoints ? *m_checkPoints : Empty(); }
const std::vector<Vec2>& PaintCompleteChecker::removePoints() const {
    return m_removePoints ? *m_removePoints : Empty();
}

void PaintCompleteChecker::Start() {
    if (!m_painter) m_painter = engine::Ref<RenderTexturePainter>(GetComponent<RenderTexturePainter>());
    Reset();
}

void PaintCompleteChecker::Reset() {
    if (checkData && checkData->checkPoints) {
        m_totalCount = static_cast<int>(checkData->checkPoints->size());
        // Ticking erases points from this list. With canResetData it is a private copy and a later
        // Reset starts full; without it the list is shared with checkData, so ticks shrink that
        // too and the next Reset counts what is left.
        m_checkPoints = canResetData ? std::make_shared<std::vector<Vec2>>(*checkData->checkPoints)
                                     : checkData->checkPoints;
        m_removePoints = std::make_shared<std::vector<Vec2>>();
    }
    RefreshBrush();
}

void PaintCompleteChecker::RefreshBrush() {
    auto* p = m_painter.get();
    if (!p || !p->penTex) return;
    // A pen texture 100 wide with both scales at 1 gives 0.5. Call this again after changing the
    // pen or a scale, as the result is stored.
    const float k = m_brushScale * p->brushScale * 0.005f;
    m_lerpSize = {k * p->penTex->width(), k * p->penTex->height()};
}

bool PaintCompleteChecker::ToLocal(Vec3 screenPos, const engine::Camera* camera, Vec3& local) const {
    // Without a given camera the main one is used; with neither, the caller skips its tick.
    if (!camera) camera = engine::Camera::main();
    if (!camera) return false;
    local = transform().InverseTransformPoint(camera->ScreenToWorldPoint(screenPos));
    return true;
}

void PaintCompleteChecker::TickAt(Vec2 c, bool isReverse) {
    if (!m_checkPoints || !m_removePoints) return;
    auto& from = isReverse ? *m_removePoints : *m_checkPoints;
    auto& to = isReverse ? *m_checkPoints : *m_removePoints;
    const float r = tickRadius();
    for (size_t i = 0; i < from.size();) {
        if (Vec2::Distance(from[i], c) < r) {
            to.push_back(from[i]);
            // The next point slides into index i, so i moves on only when nothing was erased.
            from.erase(from.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void PaintCompleteChecker::ClickDraw(Vec3 screenPos, const engine::Camera* camera, bool isReverse) {
    Vec3 c;
    if (ToLocal(screenPos, camera, c)) TickAt({c.x, c.y}, isReverse);
}

void PaintCompleteChecker::Drawing(Vec3 screenPos, const engine::Camera* camera, bool isReverse) {
    Vec3 current;
    if (!ToLocal(screenPos, camera, current)) return;
    if (!m_isDown) {
        m_isDown = true;
        // The first call after m_isDown was cleared has zero length and ticks nothing; it sets
        // where the stroke starts and prevents a line from the previous one.
        m_prevMousePosition = current;
    }
    const Vec2 p{m_prevMousePosition.x, m_prevMousePosition.y};
    const Vec2 d = Vec2{current.x, current.y} - p;
    const float L = d.magnitude();
    // The smaller brush side is used so that ticks lie close enough in both directions.
    const float step = std::min(m_lerpSize.x, m_lerpSize.y);
    if (L > 0.f) {
        // A length of 1 with step 0.4 ticks at 0, 0.4 and 0.8. The end point is left to the next
        // call, which starts there.
        for (float t = 0.f; t < L; t += step) {
            TickAt(p + d * (t / L), isReverse);
            if (!(step > 0.f)) break;  // no footprint yet: one tick, never a stuck loop
        }
    }
    m_prevMousePosition = current;
}

std::optional<std::map<std::string, engine::Rect>> PaintCompleteChecker::GetGridsDic() const {
    if (!checkData || !checkData->checkPoints) return std::nullopt;
    std::map<std::string, engine::Rect> out;
    const Vec2 g = checkData->gridSize;
    for (const Vec2& pt : *checkData->checkPoints) {
        // Each cell is centred on its point: a grid size of 50 gives a side of 0.5 starting 0.25
        // before it. Keys join with "+", unlike FoamTool's "-", so the two don't match.
        out[FloatKeyText(pt.x) + "+" + FloatKeyText(pt.y)] =
            engine::Rect(pt.x - g.x * 0.005f, pt.y - g.y * 0.005f, g.x * 0.01f, g.y * 0.01f);
    }
    return out;
}
