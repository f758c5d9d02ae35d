// StoryBoardPopup: a popup (template "StoryBoardPopup") showing one storyboard picture
// and its caption picture, both from the app asset folder, while its sound plays; it
// closes itself `soundTime` seconds after it has come up.
#pragma once
#include <string>

#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "src/ui/base_popup.h"

class StoryBoardPopup : public BasePopUp {
public:
    static constexpr const char* kTemplate = "StoryBoardPopup";

    StoryBoardPopup() = default;
    StoryBoardPopup(const StoryBoardPopup& o)
        : BasePopUp(o), bg(o.bg), txtInfo(o.txtInfo), bgUrl(o.bgUrl), txtInfoUrl(o.txtInfoUrl), sound(o.sound),
          soundTime(o.soundTime) {}

    // Set in the template.
    engine::Ref<engine::RawImage> bg;       // the storyboard picture
    engine::Ref<engine::RawImage> txtInfo;  // the caption picture
    // Set by ShowStoyBoard.
    std::string bgUrl;       // app asset folder
    std::string txtInfoUrl;  // app asset folder
    std::string sound;       // packaged sound
    float soundTime = 0;

    // Opens the popup under the object tagged "Canvas"; null (logged) without one or
    // without the template.
    static StoryBoardPopup* ShowStoyBoard(const std::string& bgurl, const std::string& txtInfoUrl,
                                          const std::string& sounds, float soundTime);

    void Close() override;

    static void Messages(engine::MessageTable& t) { t.on("Close", &StoryBoardPopup::Close); }

protected:
    engine::Routine OpenRoutine() override;
    void OnStart() override;
    void OnShow() override;

private:
    engine::Routine CloseLater(float seconds);
    engine::RoutineHandle closeTimer_;
};
