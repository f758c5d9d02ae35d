// CSV and the chat and dialogue script readers (the lenient ones and the story's strict one).
#include <stdexcept>

#include "fuzz_target.h"
#include "src/core/csv.h"
#include "src/core/script_readers.h"
#include "src/shell/story/sound_time_line_player.h"

FUZZ_TARGET(csv) {
    fuzz::QuietLog quiet;
    const std::string text = fuzz::Text(data, size);
    CSV::Rows rows = CSV::Decode(text);
    (void)rows;
    auto chat = scripts::ReadChatScript(text, "fuzz");
    auto lines = scripts::ReadDialogueScript(text, "fuzz");
    for (const auto& l : lines)
        for (const auto& e : l.soundEffects)
            if (!(e.delay >= 0 && e.delay <= 3600)) __builtin_trap();  // refused by the reader
    static SoundTimeLinePlayer& story = SoundTimeLinePlayer::Instance();
    try {
        for (const auto& l : story.ReadVoiceData(text))
            if (!(l.delay >= 0 && l.delay <= 3600)) __builtin_trap();
    } catch (const std::invalid_argument&) {
        // the strict reader refuses a bad script as a whole
    }
}
