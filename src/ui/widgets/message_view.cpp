/*
 * Plays a chat script one line per tap. StartMessage opens the first wait; a tap closes it and
 * ShowMessage adds a bubble, types its text and plays its voice. The end of the voice either opens
 * the next wait or, after the last line, raises OnMessageFinished. waiting_ and
 * _currentMessageIndex carry the state between these steps, and NewMessageBox pops each bubble in.
 */
#include "src/ui/widgets/message_view.h"

#include "engine/core/core.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "src/core/audio_manager.h"
#include "src/ui/widgets/ui_touch_scale.h"

// Counts UTF-16 units in a UTF-8 string by looking at lead bytes only. A one-byte letter, a
// two-byte letter and a four-byte emoji take 7 bytes and give 1 + 1 + 2 = 4.
size_t MessageView::Utf16Length(const std::string& s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        n += c >= 0xF0 ? 2 : 1;            // four-byte sequences are surrogate pairs
    }
    return n;
}

void MessageView::Awake() {
    if (engine::Transform* c = transform().Find("Mask/Content"))
        _messageContent = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(c));
    if (engine::Transform* m = transform().Find("Mask"))
        _messageClickView = engine::Ref<engine::UIImage>(m->gameObject().GetComponent<engine::UIImage>());
    if (messageCsv) messageDatas = scripts::ReadChatScript(messageCsv->text(), messageCsv->name());
}

void MessageView::Start() {
    // Scenes may set the script after the view was made: read it now if not done.
    if (messageDatas.empty() && messageCsv) messageDatas = scripts::ReadChatScript(messageCsv->text(), messageCsv->name());
    // CheckContent scrolls relative to this height, so it has to be read before the column first
    // moves.
    if (_messageContent) messageContentStartYPos = _messageContent->anchoredPosition().y;
    if (auto* area = _messageClickView.get()) {
        // The area takes no hits until SetWaiting(true) turns them on.
        area->setRaycastTarget(false);
        auto* touch = area->gameObject().GetComponent<UITouchScale>();
        if (!touch) {
            touch = &area->gameObject().AddComponent<UITouchScale>();
            // The tap area is the whole chat window: its squash ends on its own size.
            touch->baseScale = area->transform().localScale();
        }
        touch->onTouchClick.AddListener(this, &MessageView::OnMessageClick);
    }
    if (handClickTip) handClickTip->setAnchoredPosition({24, 120});
}

// Keeps the flag, the tap area and the hand tip in step; change the waiting state only through
// here.
void MessageView::SetWaiting(bool waiting) {
    waiting_ = waiting;
    if (auto* area = _messageClickView.get()) area->setRaycastTarget(waiting);
    if (handClickTip) handClickTip->gameObject().SetActive(waiting);
}

void MessageView::StartMessage() { StartCoroutine(StartAfterFrame()); }

engine::Routine MessageView::StartAfterFrame() {
    // The wait opens a frame later, not inside the caller's StartMessage call.
    co_await engine::NextFrame();
    SetWaiting(true);
}

void MessageView::OnMessageClick() {
    // Taps on the bubbles reach the tap area's handler through their parents even while
    // the area itself takes no hits: only a waiting chat takes a tap.
    if (!waiting_) return;
    // Closed before the line starts, so further taps are ignored until OnVoiceDone opens the wait
    // again.
    SetWaiting(false);
    AudioManager::Instance().PlaySoundEffect(kTapSound, 1.f, 0.f);
    if (_currentMessageIndex < static_cast<int>(messageDatas.size())) ShowMessage(_currentMessageIndex);
}

// Expects an index inside messageDatas; OnMessageClick checks the upper bound.
void MessageView::ShowMessage(int index) {
    const MessageData& data = messageDatas[static_cast<size_t>(index)];
    // Advanced before the voice starts, because OnVoiceDone compares it with the number of lines
    // to tell whether this was the last.
    ++_currentMessageIndex;
    engine::RectTransform* column = _messageContent.get();
    // Role 1 gets the sending bubble, every other role the receiving one.
    const char* name = data.roleIndex == 1 ? kSendTemplate : kReceiveTemplate;
    engine::TemplatePtr t = engine::Templates::Find(name);
    if (!column || !t) {
        engine::Log::Error(std::string("MessageView: no ") + (column ? std::string("template \"") + name + "\"" : "column"));
        return;
    }
    engine::SceneObject& bubble = engine::Instantiate(t, column, false);
    bubble.transform().SetAsLastSibling();
    bubble.transform().setLocalScale({1, 1, 1});
    auto* rt = dynamic_cast<engine::RectTransform*>(&bubble.transform());
    // The height comes from the full text's length, so the bubble has its final size before the
    // typing begins.
    if (rt) rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, BubbleHeight(Utf16Length(data.voText)));
    engine::Text* text = nullptr;
    if (auto* box = bubble.GetComponent<NewMessageBox>()) text = box->messageText.get();
    if (text) text->setText("");
    // The callback holds a Ref, as the view may be gone when the voice ends.
    float d = AudioManager::Instance().PlaySoundEffectWithCallBack(data.voFileName, 1.f, 0.f,
                                                                   [self = engine::Ref<MessageView>(this)] {
                                                                       if (self) self->OnVoiceDone();
                                                                   });
    if (text) {
        // Typing gets 0.8 of the voice's time, so a 5 s voice has its text complete after 4 s.
        if (d > 0) engine::Tweens::TypeText(*text, data.voText, 0.8f * d, true);
        else text->setText(data.voText);
    }
    CheckContent();
    // A missing voice plays nothing and never calls back: the line is done at once, so
    // the next tap is taken (or the chat finishes).
    if (d <= 0) OnVoiceDone();
}

// Scrolls the column up by what its active bubbles exceed its height. With bubbles adding up to
// 900, a height of 600 and a start at y = 10, it moves to 300 + 10 = 310. While they fit, the
// column stays where it is.
void MessageView::CheckContent() {
    engine::RectTransform* column = _messageContent.get();
    if (!column) return;
    float sum = 0;
    for (int i = 0; i < column->childCount(); ++i) {
        engine::Transform* ch = column->GetChild(i);
        if (!ch->gameObject().activeSelf()) continue;
        if (auto* r = dynamic_cast<engine::RectTransform*>(ch)) sum += r->rect().height;
    }
    float h = column->rect().height;
    if (sum > h) engine::Tweens::AnchorPosY(*column, (sum - h) + messageContentStartYPos, 0.5f);
}

// With three lines the index is 3 once the last one is shown, which ends the chat; at 1 or 2 it
// waits for another tap.
void MessageView::OnVoiceDone() {
    if (_currentMessageIndex == static_cast<int>(messageDatas.size())) OnMessageFinished.Invoke();
    else SetWaiting(true);
}

void NewMessageBox::Awake() {
    if (!headIcon) {
        if (engine::Transform* h = transform().Find("HeadIcon"))
            headIcon = engine::Ref<engine::UIImage>(h->gameObject().GetComponent<engine::UIImage>());
    }
    if (!messageText) {
        if (engine::Transform* bg = transform().Find("TextBG"))
            messageText = engine::Ref<engine::Text>(bg->gameObject().GetComponentInChildren<engine::Text>(true));
    }
    // The text's parent is scaled rather than the text, so the bubble's background grows with it.
    // Start brings both parts from 0 to full size.
    if (messageText && messageText->transform().parent()) messageText->transform().parent()->setLocalScale({0, 0, 0});
    if (headIcon) headIcon->transform().setLocalScale({0, 0, 0});
}

void NewMessageBox::Start() {
    if (messageText && messageText->transform().parent())
        engine::Tweens::Scale(*messageText->transform().parent(), 1.f, 0.5f);
    if (headIcon) engine::Tweens::Scale(headIcon->transform(), 1.f, 0.5f);
}
