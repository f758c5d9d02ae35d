// Readers of the two script files in CSV form: the chat scripts of the message view and
// the dialogue scripts of the story scenes. The first row of each is a header. A row
// with too few cells or a number that does not parse is skipped with a warning naming
// the script, the row and the cause. A carriage return at the end of a row's last
// cell (a file saved with CR LF line ends) is dropped.
//
// The records are the ones the message view (MessageView::MessageData) and the
// dialogue player (SoundTimeLinePlayer::TimeLineData) use; those classes alias them.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace scripts {

// One chat message: roleIndex 1 is a sent-message bubble, any other a received one.
struct MessageData {
    int roleIndex = 0;
    std::string voFileName;
    std::string voText;
};

// An extra sound of a dialogue line, `delay` seconds after the line starts.
struct SoundEffect {
    float delay = 0;
    std::string path;
};

// One line of dialogue (nine columns, in this order).
struct TimeLineData {
    std::string direction;  // "Left", "Right", "None" or empty
    std::string role;       // speaker name, also the resource path of its head icon
    float delay = 0;        // seconds; an empty cell keeps 0
    std::string filePath;   // voice clip resource path
    std::string text;       // caption
    std::string animation;
    std::string endAnimation;
    std::string interaction;  // object to tap before going on
    std::vector<SoundEffect> soundEffects;  // "delay,path;delay,path"
};

// `name` only labels the log lines.
std::vector<MessageData> ReadChatScript(std::string_view text, const std::string& name = "chat script");
std::vector<TimeLineData> ReadDialogueScript(std::string_view text, const std::string& name = "dialogue script");

}  // namespace scripts
