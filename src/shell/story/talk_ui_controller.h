// TalkUIController: a two-person conversation in speech bubbles. A bubble grows in on
// the left or the right with a picture of what is said (read from the app asset
// folder), a text element and an optional head icon slide in beside it, and the voice
// plays; a pulsing Next button lets the child go on.
//
// A second bubble of the speaker on show keeps its elements where they are and only
// changes picture and voice; a bubble of the other speaker clears the screen first.
// The component's enabled flag says whether the Next button answers: set by Reset,
// cleared by Hide and by the first OnClickNext.
#pragma once
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "src/ui/picture_source.h"

class TalkUIController : public engine::Component {
public:
    enum class Person { None = 0, Left = 1, Right = 2 };

    // Set in the scene. Each bubble's first child carries its picture; the right
    // bubble is shown mirrored.
    engine::Ref<engine::RectTransform> leftBg;
    engine::Ref<engine::RectTransform> rightTxt;  // beside the left speaker
    engine::Ref<engine::RectTransform> leftIcon;
    engine::Ref<engine::RectTransform> rightBg;
    engine::Ref<engine::RectTransform> leftTxt;   // beside the right speaker
    engine::Ref<engine::RectTransform> rightIcon;
    engine::Ref<engine::RectTransform> btnNext;
    // Run once by the Next button; set by the owner before showing the button.
    std::function<void()> onNext;
    Person m_currPersion = Person::None;
    std::string m_currentSound;
    float m_btnNextSc = 1;

    void Reset();
    void ShowLeft(const std::string& infoUrl, const std::string& soundUrl, bool showIcon);
    void ShowRight(const std::string& infoUrl, const std::string& soundUrl, bool showIcon);
    // The Next button grows in, then pulses until clicked.
    void ShowNextBtn();
    void OnClickNext();
    // Sends everything away (the Next button excepted) and stops answering.
    void Hide();
    void StopSound();

    static void Messages(engine::MessageTable& t) { t.on("OnClickNext", &TalkUIController::OnClickNext); }

protected:
    void Awake() override;
    // Reads `url` from the app asset folder into the image `sr` (its old picture
    // released), sized to the picture; `callBack` gets the texture (empty on error).
    engine::Routine LoadSpriteAndReplace(std::string url, engine::Ref<engine::UIImage> sr,
                                         std::function<void(TexturePtr)> callBack);

private:
    void Show(Person who, const std::string& infoUrl, const std::string& soundUrl, bool showIcon);
};
