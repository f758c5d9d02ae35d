// BaseTool: the base of every tool icon that the child drags out of a tool bar. It sits
// beside a PGUIDrag on the same object and turns the drag's events into its virtual
// operations, dresses the icon while it is used (a used picture, a fading base picture,
// hint objects, sounds), tells a tap from a drag, shares the toolkit's drag gesture with
// the bar it sits in (so the bar pages when the tool does not drag), and offers a jump,
// a wobble and a reset of the picture.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/image.h"
#include "engine/ui/raycast_filter.h"
#include "src/tools/drag/pgui_drag.h"

namespace engine {
class AudioClip;
class Sprite;
class SceneObject;
class Transform;
}  // namespace engine
class PagingBar;

class BaseTool : public engine::Component,
                 public engine::IPointerClickHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler,
                 public engine::IBeginDragHandler,
                 public engine::CanvasRaycastFilter {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;
    using PointerEvent = engine::PointerEventData*;

    // The tool in use; subclasses set it when one of them begins a drag.
    static engine::Ref<BaseTool> currentTool;

    bool keepStatus = false;
    engine::Ref<engine::UIImage> tool_default_Image;
    engine::Ref<engine::UIImage> tool_bottom_img;
    std::shared_ptr<engine::Sprite> tool_used_sprite;
    engine::Ref<engine::SceneObject> tool_default_go;
    engine::Ref<engine::SceneObject> tool_use_go;
    bool enableClickAnim = false;
    float jumpHeight = 25.f;
    float rotateAngle = 15.f;
    bool canEdgeFlip = false;
    float edgeDistance = 20.f;
    Clip clickToolSound, startDragSound, startDragVoice, dragingToolSound, endDragSound;
    std::string clickToolSoundPath, startDragSoundPath, startDragVoicePath, dragingToolSoundPath, endDragSoundPath;
    engine::Ref<engine::SceneObject> dragDestroyTip;
    engine::Ref<engine::SceneObject> dragHideTip;
    engine::Ref<engine::SceneObject> draggingTip;
    std::vector<engine::Ref<engine::Transform>> draggingTips;
    float hideDragginTipsTime = 3.f;

    PGUIDrag* drager() const { return m_drag.get(); }
    engine::Event<>& onToolPreStart() { return m_OnToolPreStart; }
    engine::Event<>& onToolStart() { return m_OnToolStart; }
    engine::Event<>& onToolEnd() { return m_OnToolEnd; }
    engine::Event<>& onToolClick() { return m_OnToolClick; }

    void HideDraggingTip();
    void StopSounds();
    bool GetTouchEnable() const;
    void CancelDrag();

    // Toolkit handlers.
    void OnPointerClick(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    bool IsRaycastLocationValid(engine::Vec2 screen, const engine::Camera* cam) const override;

    void Start() override;
    virtual bool DragValidCheck(PointerEvent e);
    virtual void ResetStatus() {}
    virtual void InitStatus() {}
    virtual void OnDragToolBegin(PGUIDrag& drag, PointerEvent e);
    virtual void OnDragTool(PGUIDrag& drag, PointerEvent e);
    virtual void FlipTool();
    virtual void OnDragToolEnd(PGUIDrag& drag, PointerEvent e);
    virtual void OnDragToolTweenStart(PGUIDrag& drag);
    virtual void OnDragToolTweenOver(PGUIDrag& drag);
    virtual void OnClickTool();
    virtual void PlayJumpAnim();
    virtual void PlayRotateAnim();
    virtual void ResetAnim();
    virtual void SetTouchEnable(bool enable);
    virtual void SetDragEnable(bool enable);
    void OnDestroy() override;

    // Read by tests and owners.
    bool isDragTool() const { return m_isDragTool; }
    int voiceTime() const { return m_VoiceTime; }
    const std::string& dragingToolSoundId() const { return m_dragingToolSoundId; }
    std::vector<engine::Ref<engine::Transform>>& draggingTipList() { return _draggingTips; }

    static void Messages(engine::MessageTable& t) { t.on("HideTips", &BaseTool::HideTips); }

protected:
    void HideTips() { HideDraggingTip(); }
    PagingBar* pageView() const;
    std::shared_ptr<PagingBar> m_pageViewBar;  // the page view as a bar, when that is what was found

    engine::Event<> m_OnToolPreStart, m_OnToolStart, m_OnToolEnd, m_OnToolClick;
    std::shared_ptr<engine::Sprite> m_tool_default_sprite;
    engine::Ref<PGUIDrag> m_drag;
    engine::Ref<engine::Component> m_pageView;
    engine::Vec3 m_cacheToolScale{1, 1, 1}, m_cacheDefaultPos, m_cacheDefaultRotate;
    std::string m_dragingToolSoundId;
    std::vector<engine::Ref<engine::Transform>> _draggingTips;
    bool m_isDragTool = false;
    int m_VoiceTime = 0;
    bool m_isDown = false;
    float m_lastPointerX = 0.f;
};
