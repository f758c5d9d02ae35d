// SoundTimeLinePlayer: turns a dialogue script (CSV text) into its lines.
//
// Row 0 is a header; every later row is one spoken line with at least nine cells:
//   direction, role (head picture path), delay, voice path, caption, animation,
//   end animation, tap object name, sound effects ("0.5,UI/button;1.5,UI/button").
// Cells are taken as written (no trimming, case matters). A script that breaks this
// shape (no row at all, a line row with fewer than nine cells, a delay that is not a
// number, an effect without its comma) is refused as a whole: ReadVoiceData throws
// std::invalid_argument and gives no lines. Nothing is logged here.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "src/core/script_readers.h"

class SoundTimeLinePlayer : public engine::Component {
public:
    using TimeLineData = scripts::TimeLineData;
    using SoundEffect = scripts::SoundEffect;

    // The scene's decoder; made on a new object "[SoundTimeLinePlayer]" when there is none.
    static SoundTimeLinePlayer& Instance();
    // The live decoder or null.
    static SoundTimeLinePlayer* m_instance();

    // One record per line row, in row order. The caller owns the result.
    std::vector<TimeLineData> ReadVoiceData(std::string_view csvString) const;

    // Kept for scene authors; nothing fills or reads it.
    std::vector<engine::Ref<engine::Component>> _schedulers;

    void Awake() override;
    void OnDestroy() override;

private:
    static std::vector<SoundEffect> DecodeSoundEffect(std::string_view soundeffect);
};
