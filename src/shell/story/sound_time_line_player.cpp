/*
 * Decodes a dialogue script in a single pass: ReadVoiceData splits the text with CSV::Decode,
 * passes over the header and fills one record per later row, sending the delay cell through
 * ParseFloat and the ninth cell through DecodeSoundEffect. A bad cell throws where it is found, so
 * the half-filled vector is dropped with it. The component is shared through g_instance, which
 * Awake sets and OnDestroy clears.
 */
#include "src/shell/story/sound_time_line_player.h"

#include <charconv>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "src/core/csv.h"

namespace {

engine::Ref<SoundTimeLinePlayer> g_instance;
const bool kReset = (engine::Engine::OnReset([] { g_instance = {}; }), true);

// A decimal number with a point; surrounding spaces are allowed, nothing else.
float ParseFloat(std::string_view s, const char* what) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    // from_chars takes a minus but no plus, so one plus is dropped by hand: "+0.5" reads as 0.5.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    float v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be consumed: "1.5s" stops at the "s" and is refused.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
        throw std::invalid_argument(std::string(what) + " \"" + std::string(s) + "\" is not a number");
    // Delays are seconds from 0 to an hour: an endless one would hold the story for good.
    if (!(v >= 0 && v <= 3600))
        throw std::invalid_argument(std::string(what) + " \"" + std::string(s) +
                                    "\" is not a number of seconds from 0 to 3600");
    // NaN does not get here: from_chars accepts "nan", but both comparisons are then false and the
    // negated test throws.
    return v;
}

}  // namespace

SoundTimeLinePlayer* SoundTimeLinePlayer::m_instance() { return g_instance.get(); }

SoundTimeLinePlayer& SoundTimeLinePlayer::Instance() {
    if (SoundTimeLinePlayer* p = g_instance.get()) return *p;
    engine::SceneObject& o = engine::SceneObject::Create("SoundTimeLinePlayer");
    return o.AddComponent<SoundTimeLinePlayer>();
}

void SoundTimeLinePlayer::Awake() {
    g_instance = engine::Ref<SoundTimeLinePlayer>(this);
    gameObject().setName("[SoundTimeLinePlayer]");
}

void SoundTimeLinePlayer::OnDestroy() {
    // A newer component may have replaced this one in Awake; its entry must stay.
    if (g_instance.get() == this) g_instance = {};
}

std::vector<SoundTimeLinePlayer::TimeLineData> SoundTimeLinePlayer::ReadVoiceData(std::string_view csvString) const {
    CSV::Rows rows = CSV::Decode(csvString);
    if (rows.empty()) throw std::invalid_argument("dialogue script has no row");
    // The empty check above keeps this subtraction from wrapping around; a header alone gives an
    // empty result.
    std::vector<TimeLineData> out(rows.size() - 1);
    for (size_t i = 1; i < rows.size(); ++i) {
        const CSV::Row& row = rows[i];
        if (row.size() < 9)
            throw std::invalid_argument("dialogue row " + std::to_string(i) + " has " + std::to_string(row.size()) +
                                        " cells, 9 are needed");
        TimeLineData& d = out[i - 1];
        d.direction = row[0];
        d.role = row[1];
        // An empty cell leaves the record's default delay.
        if (!row[2].empty()) d.delay = ParseFloat(row[2], "delay");
        d.filePath = row[3];
        d.text = row[4];
        d.animation = row[5];
        d.endAnimation = row[6];
        d.interaction = row[7];
        d.soundEffects = DecodeSoundEffect(row[8]);
    }
    return out;
}

std::vector<SoundTimeLinePlayer::SoundEffect> SoundTimeLinePlayer::DecodeSoundEffect(std::string_view text) {
    std::vector<SoundEffect> out;
    if (text.empty()) return out;
    // "0.5,a;1.5,b" gives {0.5, "a"} and {1.5, "b"}. A closing ";" leaves an empty last piece,
    // which throws for want of a comma.
    while (true) {
        size_t semi = text.find(';');
        std::string_view piece = text.substr(0, semi);
        size_t comma = piece.find(',');
        if (comma == std::string_view::npos)
            throw std::invalid_argument("sound effect \"" + std::string(piece) + "\" has no comma");
        std::string_view rest = piece.substr(comma + 1);
        // Only the first two parts count.
        rest = rest.substr(0, rest.find(','));
        out.push_back({ParseFloat(piece.substr(0, comma), "sound effect delay"), std::string(rest)});
        if (semi == std::string_view::npos) break;
        text.remove_prefix(semi + 1);
    }
    return out;
}
