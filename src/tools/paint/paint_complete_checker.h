// PaintCompleteChecker: judges painting by a fixed set of check points rather than by
// canvas pixels. It sits on the painter's object and is fed the same screen points as
// the painter; each stamp or stroke step ticks off the points under the brush, and
// Progress is the ticked share.
//
// Footprint: w, h = BrushScale x painter brushScale x pen size x 0.005 (local units,
// half the stamp); a point is ticked when strictly nearer than R = 0.75 x min(w, h).
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
}
class RenderTexturePainter;
struct ScribbleCheckData;

class PaintCompleteChecker : public engine::Component {
public:
    std::shared_ptr<ScribbleCheckData> checkData;
    // True: work on a private copy of the points, so Reset restores them all. False: on
    // the asset's own list (every checker sharing the asset sees the ticks).
    bool canResetData = false;
    engine::Ref<RenderTexturePainter> m_painter;

    // 1 - (points not yet painted) / total; 0 while there are no points at all.
    float Progress() const;
    void Reset();
    void RefreshBrush();
    float BrushScale() const { return m_brushScale; }
    void setBrushScale(float s) {
        m_brushScale = s;
        RefreshBrush();
    }
    RenderTexturePainter* painter() const { return m_painter.get(); }

    void ClickDraw(engine::Vec3 screenPos, const engine::Camera* camera = nullptr, bool isReverse = false);
    void Drawing(engine::Vec3 screenPos, const engine::Camera* camera = nullptr, bool isReverse = false);
    void EndDraw() { m_isDown = false; }
    // Grid cell (local units) around each authored point, keyed "x+y"; empty without data.
    std::optional<std::map<std::string, engine::Rect>> GetGridsDic() const;

    // Read by owners and tests.
    int totalCount() const { return m_totalCount; }
    engine::Vec2 lerpSize() const { return m_lerpSize; }
    float tickRadius() const { return 0.75f * std::min(m_lerpSize.x, m_lerpSize.y); }
    const std::vector<engine::Vec2>& checkPoints() const;
    const std::vector<engine::Vec2>& removePoints() const;
    // Ticks at a centre in the checker's local space.
    void TickAt(engine::Vec2 centre, bool isReverse);

    void Start() override;

private:
    bool ToLocal(engine::Vec3 screenPos, const engine::Camera* camera, engine::Vec3& local) const;

    float m_brushScale = 1.f;
    bool m_isDown = false;
    engine::Vec3 m_prevMousePosition;
    engine::Vec2 m_lerpSize;
    int m_totalCount = 0;
    std::shared_ptr<std::vector<engine::Vec2>> m_checkPoints;
    std::shared_ptr<std::vector<engine::Vec2>> m_removePoints;
};
