// The check list: an open-book picture from the app asset folder with five step images.
// The steps start at scale 0; revealing them is the template's affair.
#pragma once
#include "src/ui/base_popup.h"

class CheckListPopup : public BasePopUp {
public:
    static constexpr const char* kBookPath = "comm/openBook.png";

    engine::Ref<engine::UIImage> bg;
    engine::Ref<engine::UIImage> step1, step2, step3, step4, step5;

protected:
    engine::Routine OpenRoutine() override;
    void OnStart() override;
    void OnShow() override { BasePopUp::OnShow(); }
};
