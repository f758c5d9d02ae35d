// MessageView: a scripted chat, as on a phone screen. Each tap on the chat adds the
// next bubble ("MessageSend" for the player's side, role 1; "MessageRecieve" for the
// other), types its text while its voice line plays, scrolls the column when it grows
// taller than its window, and after the last line raises OnMessageFinished.
// The script: a CSV text with a header row, then rows of role index, voice path, text.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/ref.h"
#include "engine/io/text_asset.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/core/script_readers.h"

class MessageView : public engine::Component {
public:
    using MessageData = scripts::MessageData;
    static constexpr const char* kSendTemplate = "MessageSend";
    static constexpr const char* kReceiveTemplate = "MessageRecieve";
    static constexpr const char* kTapSound = "Sounds/LV4/message";

    engine::Ref<engine::RectTransform> handClickTip;
    std::shared_ptr<engine::TextAsset> messageCsv;
    std::vector<MessageData> messageDatas;
    float messageContentStartYPos = 0;
    engine::SceneEvent<> OnMessageFinished;

    void Awake() override;
    void Start() override;
    void StartMessage();
    void OnMessageClick();

    int currentMessageIndex() const { return _currentMessageIndex; }
    engine::RectTransform* messageContent() const { return _messageContent.get(); }
    engine::UIImage* messageClickView() const { return _messageClickView.get(); }

    // Bubble height for a text of `utf16Length` UTF-16 code units.
    static float BubbleHeight(size_t utf16Length) { return static_cast<float>((utf16Length / 22 + 1) * 10 + 82); }
    static size_t Utf16Length(const std::string& utf8);

private:
    engine::Routine StartAfterFrame();
    void ShowMessage(int index);
    void CheckContent();
    void OnVoiceDone();
    void SetWaiting(bool waiting);

    engine::Ref<engine::RectTransform> _messageContent;
    engine::Ref<engine::UIImage> _messageClickView;
    int _currentMessageIndex = 0;
    bool waiting_ = false;
};

// NewMessageBox: one chat bubble; its head icon and text bubble pop in at start.
class NewMessageBox : public engine::Component {
public:
    engine::Ref<engine::UIImage> headIcon;  // the image of the child "HeadIcon"
    engine::Ref<engine::Text> messageText;  // the text below the child "TextBG"

    void Awake() override;
    void Start() override;
};
