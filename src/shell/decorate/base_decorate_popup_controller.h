// BaseDecoratePopupController: a popup in which the child decorates one object (the
// BaseDecorateItem inside it): draws with a pen in one of 15 colours, picks a background
// colour, lays a pattern over it and puts on stickers that can be dragged about and are
// thrown away when dropped off the object. A first bar of five buttons picks one of four
// second bars (pen colours, background colours, patterns, stickers) or clears all after
// a yes. On close it tells the current level view "On" + messageKey + "Done".
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/ui/rect_transform.h"
#include "src/shell/decorate/base_decorate_item.h"
#include "src/ui/base_popup.h"

class SpriteDrag;

class BaseDecoratePopupController : public BasePopUp {
public:
    struct HSV {
        float h = 0, s = 0, v = 0;
        HSV() = default;
        HSV(float h_, float s_, float v_) : h(h_), s(s_), v(v_) {}
    };

    static constexpr int kMaxStickers = 20;
    static constexpr float kStickerScale = 0.8f;

    engine::Ref<BaseDecorateItem> baseDecorateItem;
    engine::Ref<engine::RectTransform> secondContent;
    engine::Ref<engine::RectTransform> pencilIcons, patternIcons, colorIcons, stickerIcons;
    engine::Ref<engine::RectTransform> handTip;
    std::string messageKey;  // set in the scene
    int defaultBgColorIndex = 14;
    int defaultPenColorIndex = 0;
    int defaultPatternIndex = -1;
    std::string baseColorPath;  // asset-folder prefix of the background pictures, may be empty
    std::shared_ptr<engine::Material> colorMat;  // "_Hue", "_Saturation", "_Value"; may be empty
    std::string patternPath;
    std::string stickerPath;
    std::vector<engine::Ref<engine::RectTransform>> secondIcons;  // pencil, colour, pattern, sticker
    std::array<engine::Color32, 15> penColors{{{73, 197, 49, 255},  {9, 255, 243, 255},  {74, 74, 74, 255},
                                               {225, 225, 225, 255}, {133, 82, 66, 255}, {121, 67, 134, 255},
                                               {48, 57, 153, 255},  {246, 222, 0, 255},  {246, 139, 0, 255},
                                               {246, 53, 0, 255},   {255, 83, 185, 255}, {244, 83, 255, 255},
                                               {164, 83, 255, 255}, {83, 96, 255, 255},  {83, 181, 255, 255}}};
    std::array<HSV, 15> _hsvs{{{0, 0, 1},      {125, 0.38f, 1}, {0, 0, 0.34f}, {173, 2.16f, 0.63f}, {329, 1.08f, 1},
                               {254, 2, 1},    {196, 1, 1},     {217, 0.69f, 1}, {176, 1, 1},       {152, 1, 1},
                               {118, 1, 1},    {88, 1, 1},      {47, 1, 1},    {6, 1, 1},           {0, 1, 1}}};

    void ChangePenColor(engine::SceneObject& icon);
    void ChangeBgColor(engine::SceneObject& icon);
    void ChangePattern(engine::SceneObject& icon);
    void AddSticker(engine::SceneObject& icon);
    void ShowSecondBar(engine::RectTransform& bar);
    void ClearAll();

    // The bar on show (the first child of secondContent), or null.
    engine::RectTransform* barOnShow() const;
    int stickerCount() const;

    // The two colour conversions (hue in degrees); nothing in the popup uses them.
    static engine::Vec3 RGBConvertToHSV(engine::Color32 rgb);
    static engine::Vec3 rgb2hsv(engine::Color c);

protected:
    void Awake() override;
    engine::Routine OpenRoutine() override;
    void OnStart() override;
    void OnShow() override;
    void OnClose() override;
    void Update() override;

private:
    void ChangePenColor(int index, bool sound);
    void ChangeBgColor(int index, bool sound);
    void ChangePattern(int index, bool sound);
    void Praise();
    void SetStickerColliders(bool enabled);
    void OnStickerDrag(SpriteDrag& d);
    void OnStickerDrop(SpriteDrag& d);
    bool OnDrawingArea(engine::Vec3 world) const;
    float lastDragX_ = 0;
};
