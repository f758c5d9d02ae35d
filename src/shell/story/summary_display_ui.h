// SummaryDisplayUI: the story page's summary. A strip of pictures slides along, one
// picture per line, while each line's voice plays and its text is typed under the
// strip; a skip button ends it at any moment.
//
// Children looked up when the component is created: "Mask", "BG" (the panel holding
// the strip and the text), "FrontBG" (the page behind it, turned white by the intro),
// "BG/TextBG" (the text's backing), the first text element under "BG", "SkipNextBtn"
// (with a UITouchScale) and "BG/DisplayMask/Display" (the strip; its children are the
// pictures, all of one width; the first is shown before the first line).
//
// Timeline from Show(): start sound and "FrontBG" at 0.5 s; the panel settles from
// 1.5 s to 2.7 s; the first line at 3.2 s, each next line L + 0.8 s after the one
// before (L its voice's length); OnFinished L + 0.8 s after the last line started.
// Skip stops everything, raises OnSkiped, and spends both events.
#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

class SummaryDisplayUI : public engine::Component {
public:
    engine::Event<> OnFinished;
    engine::Event<> OnSkiped;
    // Set in the scene.
    std::string startSoundPath;
    std::string soundPath;      // line i speaks soundPath + (i + 1)
    std::string typeSoundPath;  // looped while the lines are shown
    std::vector<std::string> displayStrings;

    engine::Ref<engine::Transform> _maskImage;
    engine::Ref<engine::UIImage> _BGImage;
    engine::Ref<engine::UIImage> _nextBgImage;
    engine::Ref<engine::UIImage> _textBgImage;
    engine::Ref<engine::Text> _nextText;
    engine::Ref<engine::UIImage> _btnSkip;
    engine::Ref<engine::RectTransform> _displayParent;
    int soundIndex = 0;
    std::string _currentSoundName;

    static constexpr engine::Vec2 kTextBgSize{598, 191};

    void Show();
    void Skip();
    // Fades "FrontBG" out and starts the lines (not used by the page itself).
    void ShowText();

protected:
    void Awake() override;

private:
    engine::Routine StartDisplay();
    engine::Routine StartText();

    engine::RoutineHandle display_, text_;
    bool finished_ = false;  // OnFinished was raised or the summary was skipped
};
