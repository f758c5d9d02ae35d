// Base of every level interface (the component on the level scene's object "Canvas").
// It owns the top buttons (home, more games, share), the step buttons Next and Before,
// the drag and tap hand hints, and the tool and item bars on the left and at the
// bottom. It also wires the bars to the level view: every tool of a tool bar is
// registered with the view, and tool hovers and clicks, icon taps and the closing of an
// item bar become messages sent by name to the view (names built from the tool and
// group names, see SetUpAllCollisionTriggerTools and WireLeftGroup / WireBottomGroup).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "src/tools/base/base_tool.h"
#include "src/ui/base_popup.h"


class BaseGameUIController : public engine::Component {
public:
    engine::Ref<engine::RectTransform> btnHome;      // "HomeBtn"
    engine::Ref<engine::RectTransform> btnMoregame;  // "MoreBtnInGame"
    engine::Ref<engine::RectTransform> btnShare;     // "ShareBtn", optional
    engine::Ref<engine::RectTransform> btnNext;      // "NextBtn", optional
    engine::Ref<engine::RectTransform> btnBefor;     // "BeforeBtn", optional
    engine::Ref<engine::RectTransform> firstBar;     // "Left_Anchor/FirstBar"
    engine::Ref<engine::RectTransform> secondBar;    // "Left_Anchor/SecondBar" (or set in the scene)
    engine::Ref<engine::RectTransform> m_SecondContent;
    engine::Ref<engine::RectTransform> handTip;       // "HandUITip"
    engine::Ref<engine::RectTransform> handClickTip;  // "HandClickTip"
    engine::Ref<engine::RectTransform> bottomFirstBar;
    engine::Ref<engine::RectTransform> bottomSecondBar;
    engine::Ref<engine::RectTransform> m_BottomSecondContent;
    engine::Sequence m_HandTipQue;
    std::vector<engine::Ref<engine::VerticalLayoutGroup>> SecondIcons;
    std::vector<engine::Ref<engine::HorizontalLayoutGroup>> BottomSecondIcons;
    std::vector<engine::Ref<BaseTool>> tools;  // the tools of the bar wired last
    float firstBarStayPosX = 103.f;
    float secondBarStayPosX = 90.f;
    float barHidePosX = -130.f;
    float firstBottomBarStayPosY = 30.f;
    float firstBottomBarHidePosY = -280.f;
    engine::Ref<engine::SceneObject> secondIconParent;        // "Left_Anchor/SecondIcons"
    engine::Ref<engine::SceneObject> secondIconParentBottom;  // "Bottom_Anchor/SecondIcons"
    std::vector<engine::Ref<engine::SceneObject>> secondIconMessageReciever;  // set in the scene
    bool hideSecondBarAutoShowFirstBar = true;

    // Where a group returned to its store waits.
    static constexpr float kStorePos = 2000.f;
    static constexpr float kBottomSecondBarHidePosX = 970.f;
    // How far SetupTransform / ShowTransform / HideTransform move an object sideways.
    static constexpr float kSideShift = 7.68f;

    ~BaseGameUIController() override = default;

    // Drops the top buttons in after `delay`; started by the level page with 0.5.
    engine::Routine ShowUI(float delay);
    void ShowNextStepBtn(std::function<void()> clickCallBack);
    void ShowLastStepBtn(std::function<void()> clickCallBack);
    void ShowShareBtn();
    void ShowHandTip(engine::Vec3 startPos, engine::Vec3 endPos, float during);
    void HideHandTip();
    void ShowHandClickTip(engine::Vec3 pos);
    void HideHandClickTip();

    // Bars.
    void ShowFirstBar(std::function<void()> callBack = nullptr);
    void HideFirstBar();
    void ShowBottomFirstBar(std::function<void()> callBack = nullptr);
    void HideBottomFirstBar();
    void ShowSecondBar(const std::string& barName);
    void ShowSecondBar(int index);
    void ShowSecondBar(engine::RectTransform& bar);
    void HideSecondBar(bool showFirstBar);
    void ShowBottomSecondBar(const std::string& barName);
    void ShowBottomSecondBar(int index);
    void ShowBottomSecondBar(engine::RectTransform& bar);
    void HideBottomSecondBar(bool showFirstBar);
    void AddSecondIcons(engine::RectTransform& icons);
    static void SetupTransform(engine::SceneObject& t);
    static void ShowTransform(engine::SceneObject& t, std::function<void()> callback = nullptr, bool sound = true);
    static void HideTransform(engine::SceneObject& t, std::function<void()> callback = nullptr, bool sound = true);
    template <class T>
    T* ShowSecondPopup(const std::string& name, engine::SceneObject* startPos) {
        return BasePopUp::Show<T>(name, startPos);
    }

    // Tool wiring (one tool bar).
    void SetUpAllCollisionTriggerTools(engine::SceneObject& p);

protected:
    // Creation step: finds the buttons, hints, bars and icon groups.
    void Awake() override;
    // Start step: wires the left tool bar, then the bottom one.
    void Start() override;

private:
    void WireLeftGroup(engine::VerticalLayoutGroup& group);
    void WireBottomGroup(engine::HorizontalLayoutGroup& group);
    void SendToView(const std::string& name, engine::SceneObject* arg);
    void ReturnGroups(engine::RectTransform* content, engine::SceneObject* store);
    void ShowStepButton(engine::RectTransform& btn, std::function<void()> clickCallBack, bool particle);
    // The first bars slide along one axis: in to `stay` after 0.9 s, out to `hide` at once,
    // switched off when they are out.
    enum class Axis { X, Y };
    void SlideBarIn(engine::RectTransform& bar, Axis axis, float stay, std::function<void()> callBack);
    void SlideBarOut(engine::RectTransform& bar, Axis axis, float hide);
};
