// The rate-us popup: rate in the store, close (which resets the completed-level count)
// or ask why, which opens a second yes/no popup once this one has closed.
#pragma once
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "src/ui/base_popup.h"

class RateUsPopUp : public BasePopUp {
public:
    RateUsPopUp() = default;
    RateUsPopUp(const RateUsPopUp& o)
        : BasePopUp(o), bg(o.bg), btnRateus(o.btnRateus), btnNotNow(o.btnNotNow), btnClose(o.btnClose) {}

    static constexpr const char* kSecondTemplate = "ReteUsSecondPopUp";
    static constexpr const char* kWhyText =
        "Your suggestion and comments will be taken into consideration for our next app.";

    // Set in the template; nothing reads them.
    engine::Ref<engine::Graphic> bg, btnRateus, btnNotNow, btnClose;

    void OnClickRateUs();
    void Close() override;
    void OnClickWhy();

    static void Messages(engine::MessageTable& t) {
        t.on("OnClickRateUs", &RateUsPopUp::OnClickRateUs);
        t.on("Close", &RateUsPopUp::Close);
        t.on("OnClickWhy", &RateUsPopUp::OnClickWhy);
    }

protected:
    void OnStart() override { BasePopUp::OnStart(); }
};
