/*
 * Turns the text of two XML-based file forms into a Particle2DConfig. Each parser loads the
 * document, starts from a default config and passes the container's children in document order to
 * its own ParseXMLElement, so a later usable duplicate replaces an earlier one. A name is looked
 * up first in the rows both forms share, then in that form's map of setters, and is ignored if
 * neither has it. Failures take two routes: ParticleConfigError leaves the parser and ends the
 * whole read, while Unusable is caught in Apply and costs only the setting at hand.
 */
#include "src/ui/particles/particle_config_readers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <pugixml.hpp>

#include "engine/core/log.h"

namespace {

// A number that reads but cannot be used (infinite, undefined, out of range): the
// setting keeps its default and a warning names it.
struct Unusable {
    // The setting's name, as it appears in the warning. This type does not derive from
    // std::exception, so code that throws it must run inside Apply; a handler for
    // ParticleConfigError would not catch it.
    std::string what;
    std::string why;
};

// Upper bound of the particle count a file may ask for (the emitters cap lower).
constexpr float kMaxParticleCount = 100000;

// Degrees to radians, pi / 180.
constexpr float kDeg = 0.017453292f;

// The cast to unsigned char matters: std::tolower is undefined for negative values, which bytes
// above 127 can be where char is signed.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Reads the whole string as one number, ignoring blanks around it. Empty text, as from an absent
// attribute, and trailing characters, as in "12px", are malformed and throw ParticleConfigError.
float ParseFloat(const std::string& raw, const std::string& what) {
    std::string s = raw;
    s.erase(0, s.find_first_not_of(" \t\r\n"));
    s.erase(s.find_last_not_of(" \t\r\n") + 1);
    // std::from_chars does not accept a leading plus sign, so "+5" is read as "5".
    if (!s.empty() && s[0] == '+') s.erase(0, 1);
    float v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
        throw ParticleConfigError("particle config: bad number \"" + raw + "\" for " + what);
    // std::from_chars reads "inf" and "nan" successfully, so they reach this check and cost one
    // setting, not the file.
    if (!std::isfinite(v)) throw Unusable{what, "\"" + raw + "\" is not a finite number"};
    return v;
}

// Stricter than ParseFloat: "1.0" leaves ".0" unread and throws, and so does "+1", since the plus
// sign is not removed here.
int ParseInt(const std::string& raw, const std::string& what) {
    std::string s = raw;
    s.erase(0, s.find_first_not_of(" \t\r\n"));
    s.erase(s.find_last_not_of(" \t\r\n") + 1);
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
        throw ParticleConfigError("particle config: bad integer \"" + raw + "\" for " + what);
    return v;
}

Particle2DConfig::EmitterType TypeOf(int v) {
    return v == 1 ? Particle2DConfig::EmitterType::RADIAL : Particle2DConfig::EmitterType::GRAVITY;
}

// A particle count: whole, 0 or more; larger counts than any emitter holds are capped.
int Count(float v, const std::string& what) {
    if (v < 0) throw Unusable{what, "a count cannot be negative"};
    // The cap is applied before the cast, because converting a float too large for int is
    // undefined. A count of 2.7 becomes 2, and 250000 becomes 100000.
    return static_cast<int>(std::floor(std::min(v, kMaxParticleCount)));
}

// The emitter type number of a file (1 is radial, anything else gravity).
int TypeNumber(float v) { return v >= 1 && v < 2 ? 1 : 0; }

// Runs a setter; an unusable number leaves its setting at the default.
void Apply(const std::function<void()>& set) {
    // Only Unusable is caught; a ParticleConfigError thrown by the setter passes through and ends
    // the read. Setters compute their value before assigning it, which is what leaves the default
    // in place.
    try {
        set();
    } catch (const Unusable& u) {
        engine::Log::Warning("particle config: " + u.what + ": " + u.why + "; the default is kept");
    }
}

void FixRadiusVariance(Particle2DConfig& vo) {
    if (std::isnan(vo.minRadiusVariance)) vo.minRadiusVariance = 0;
}

// Zero or less marks the effect as looping; a positive duration leaves the flag as it was.
void ApplyDuration(Particle2DConfig& vo, float v) {
    vo.defaultDuration = v;
    if (v <= 0) vo.isLooop = true;
}

// Settings both file forms write the same way: key, field, factor.
struct PlainRow {
    // Written in lower case, since both readers lower the names they look up.
    const char* key;
    // A pointer to a member, so that one loop can write any of the float settings.
    float Particle2DConfig::*field;
    // Multiplies the number from the file: 1 copies it, while kDeg or -kDeg turns degrees into
    // radians. An anglevariance of 10 is stored as about -0.1745.
    float factor;
};
// A setting belongs here only if both forms use the same name, sign and unit for it. Those that
// differ, such as angle or tangentialacceleration, live in each reader's own map.
const PlainRow kPlainRows[] = {
    {"particlelifespanvariance", &Particle2DConfig::lifespanVariance, 1.f},
    {"startparticlesize", &Particle2DConfig::startSize, 1.f},
    {"startparticlesizevariance", &Particle2DConfig::startSizeVariance, 1.f},
    {"finishparticlesize", &Particle2DConfig::endSize, 1.f},
    {"finishparticlesizevariance", &Particle2DConfig::endSizeVariance, 1.f},
    {"anglevariance", &Particle2DConfig::emitAngleVariance, -kDeg},
    {"rotationstartvariance", &Particle2DConfig::startRotationVariance, -kDeg},
    {"rotationendvariance", &Particle2DConfig::endRotationVariance, -kDeg},
    {"speed", &Particle2DConfig::speed, 1.f},
    {"speedvariance", &Particle2DConfig::speedVariance, 1.f},
    {"radialacceleration", &Particle2DConfig::radialAcceleration, 1.f},
    {"radialaccelvariance", &Particle2DConfig::radialAccelerationVariance, 1.f},
    {"maxradius", &Particle2DConfig::maxRadius, 1.f},
    {"maxradiusvariance", &Particle2DConfig::maxRadiusVariance, 1.f},
    {"minradius", &Particle2DConfig::minRadius, 1.f},
    {"minradiusvariance", &Particle2DConfig::minRadiusVariance, 1.f},
    {"rotatepersecond", &Particle2DConfig::rotatePerSecond, kDeg},
    {"rotatepersecondvariance", &Particle2DConfig::rotatePerSecondVariance, kDeg},
};

// Sets a setting of the shared rows; false when `key` is not one of them.
bool ApplyPlainRow(Particle2DConfig& vo, const std::string& key, const std::function<float()>& value) {
    for (const PlainRow& r : kPlainRows)
        if (key == r.key) {
            // The number is read only after its key has matched. Taking a function instead of a
            // float lets elements without a numeric value pass through unread.
            Apply([&] { vo.*(r.field) = value() * r.factor; });
            return true;
        }
    return false;
}

}  // namespace

namespace PexConfig {

// Source alpha saturate, 0x0308 in OpenGL, has no case of its own and ends in the default.
engine::BlendFactor GetBlendFunc(int gl) {
    using F = engine::BlendFactor;
    switch (gl) {
        case 0: return F::Zero;
        case 1: return F::One;
        case 0x0300: return F::SrcColor;
        case 0x0301: return F::OneMinusSrcColor;
        case 0x0302: return F::SrcAlpha;
        case 0x0303: return F::OneMinusSrcAlpha;
        case 0x0304: return F::DstAlpha;
        case 0x0305: return F::OneMinusDstAlpha;
        case 0x0306: return F::DstColor;
        case 0x0307: return F::OneMinusDstColor;
        default: return F::SrcAlpha;
    }
}

// Handles one element whose name is already in lower case. Numbers come from its attributes, and
// an attribute that a matching setter needs but the element lacks reads as empty text and throws.
void ParseXMLElement(Particle2DConfig& vo, const pugi::xml_node& el) {
    const std::string name = el.name();
    auto attr = [&](const char* a) { return ParseFloat(el.attribute(a).value(), name + "." + a); };
    auto value = [&] { return attr("value"); };
    auto colour = [&](engine::Color& c) {
        // All four channels are read before the assignment, so one unusable channel leaves the
        // entire colour at its default.
        c = {attr("red"), attr("green"), attr("blue"), attr("alpha")};
    };
    using Setter = std::function<void()>;
    // The setters capture the locals above by reference and so must not outlive this call. Y
    // gravity, angles and tangential acceleration change sign here: an angle of 90 becomes about
    // -1.5708. A lifespan below 0.01 is raised to 0.01, so it cannot be zero or negative.
    const std::map<std::string, Setter> rows = {
        {"sourcepositionvariance", [&] { vo.emitterXVariance = attr("x"); vo.emitterYVariance = attr("y"); }},
        {"gravity", [&] { vo.gravityX = attr("x"); vo.gravityY = -attr("y"); }},
        {"emittertype", [&] { vo.emitterType = TypeOf(ParseInt(el.attribute("value").value(), name)); }},
        {"maxparticles", [&] { vo.maxParticles = Count(value(), name); }},
        {"particlelifespan", [&] { vo.lifespan = std::max(0.01f, value()); }},
        {"angle", [&] { vo.emitAngle = value() * -kDeg; }},
        {"rotationstart", [&] { vo.startRotation = value() * -kDeg; }},
        {"rotationend", [&] { vo.endRotation = value() * -kDeg; }},
        {"tangentialacceleration", [&] { vo.tangentialAcceleration = -value(); }},
        {"tangentialaccelvariance", [&] { vo.tangentialAccelerationVariance = -value(); }},
        {"startcolor", [&] { colour(vo.startColor); }},
        {"startcolorvariance", [&] { colour(vo.startColorVariance); }},
        {"finishcolor", [&] { colour(vo.endColor); }},
        {"finishcolorvariance", [&] { colour(vo.endColorVariance); }},
        {"duration", [&] { ApplyDuration(vo, value()); }},
    };
    if (ApplyPlainRow(vo, name, value)) return;
    auto it = rows.find(name);
    if (it != rows.end()) Apply(it->second);
}

std::shared_ptr<Particle2DConfig> ParsePexConfig(const std::string& pex) {
    pugi::xml_document doc;
    // Lowering the whole text makes element and attribute names match in any letter case. The
    // numbers survive it, as "1E3" and "1e3" read alike.
    const std::string text = Lower(pex);
    // pugixml drops comments by default. Keeping them as nodes lets the loop below reject a
    // comment among the settings, just as it rejects stray text.
    if (!doc.load_string(text.c_str(), pugi::parse_default | pugi::parse_comments)) throw ParticleConfigError("particle config: not well-formed XML");
    pugi::xml_node root = doc.child("particleemitterconfig");
    if (!root) throw ParticleConfigError("particle config: no particleemitterconfig element");
    auto vo = std::make_shared<Particle2DConfig>();
    for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) throw ParticleConfigError("particle config: a child is not an element");
        ParseXMLElement(*vo, n);
        FixRadiusVariance(*vo);
    }
    return vo;
}

}  // namespace PexConfig

namespace PlistConfig {

// Called for keys and values alike: a value element returns at the first line, and a key fetches
// its value from the sibling after it.
void ParseXMLElement(Particle2DConfig& vo, const pugi::xml_node& el) {
    if (Lower(el.name()) != "key") return;
    const std::string key = Lower(el.text().get());
    pugi::xml_node next = el.next_sibling();
    // Applies to unknown keys too: a key at the end of the dict, or one followed by text or a
    // comment, ends the read.
    if (!next || next.type() != pugi::node_element)
        throw ParticleConfigError("particle config: key \"" + key + "\" has no value element");
    const std::string text = next.text().get();
    // Parsing waits until a setter asks for it, so an unknown key may hold a string or any other
    // kind of value.
    auto value = [&] { return ParseFloat(text, key); };
    // Equals the angle in radians minus one full turn: 90 gives 270 * -kDeg, about -4.712, which
    // points the same way as +90 degrees. The other form stores -90 degrees for the same number.
    auto turn = [&] { return (360.f - value()) * -kDeg; };
    using Setter = std::function<void()>;
    // Gravity and tangential acceleration keep their sign here, unlike in the other form. The
    // emitter type is read as a float, so "1.0" is accepted, and each colour channel has its own
    // key, so an unusable one leaves the other three intact.
    const std::map<std::string, Setter> rows = {
        {"sourcepositionvariancex", [&] { vo.emitterXVariance = value(); }},
        {"sourcepositionvariancey", [&] { vo.emitterYVariance = value(); }},
        {"gravityx", [&] { vo.gravityX = value(); }},
        {"gravityy", [&] { vo.gravityY = value(); }},
        {"emittertype", [&] { vo.emitterType = TypeOf(TypeNumber(value())); }},
        {"maxparticles", [&] { vo.maxParticles = Count(value(), key); }},
        {"particlelifespan", [&] { vo.lifespan = std::max(0.01f, value()); }},
        {"angle", [&] { vo.emitAngle = turn(); }},
        {"rotationstart", [&] { vo.startRotation = turn(); }},
        {"rotationend", [&] { vo.endRotation = turn(); }},
        {"tangentialacceleration", [&] { vo.tangentialAcceleration = value(); }},
        {"tangentialaccelvariance", [&] { vo.tangentialAccelerationVariance = value(); }},
        {"startcolorred", [&] { vo.startColor.r = value(); }},
        {"startcolorgreen", [&] { vo.startColor.g = value(); }},
        {"startcolorblue", [&] { vo.startColor.b = value(); }},
        {"startcoloralpha", [&] { vo.startColor.a = value(); }},
        {"startcolorvariancered", [&] { vo.startColorVariance.r = value(); }},
        {"startcolorvariancegreen", [&] { vo.startColorVariance.g = value(); }},
        {"startcolorvarianceblue", [&] { vo.startColorVariance.b = value(); }},
        {"startcolorvariancealpha", [&] { vo.startColorVariance.a = value(); }},
        {"finishcolorred", [&] { vo.endColor.r = value(); }},
        {"finishcolorgreen", [&] { vo.endColor.g = value(); }},
        {"finishcolorblue", [&] { vo.endColor.b = value(); }},
        {"finishcoloralpha", [&] { vo.endColor.a = value(); }},
        {"finishcolorvariancered", [&] { vo.endColorVariance.r = value(); }},
        {"finishcolorvariancegreen", [&] { vo.endColorVariance.g = value(); }},
        {"finishcolorvarianceblue", [&] { vo.endColorVariance.b = value(); }},
        {"finishcolorvariancealpha", [&] { vo.endColorVariance.a = value(); }},
        {"duration", [&] { ApplyDuration(vo, value()); }},
    };
    if (ApplyPlainRow(vo, key, value)) {
        FixRadiusVariance(vo);
        return;
    }
    auto it = rows.find(key);
    if (it != rows.end()) {
        Apply(it->second);
        FixRadiusVariance(vo);
    }
}

std::shared_ptr<Particle2DConfig> ParsePlistConfig(const std::string& plist) {
    pugi::xml_document doc;
    // The text is not lowered as a whole, so the plist and dict names must be in lower case; key
    // names are lowered one at a time. Comments are kept as nodes so that the loop can reject
    // them.
    if (!doc.load_string(plist.c_str(), pugi::parse_default | pugi::parse_comments)) throw ParticleConfigError("particle config: not well-formed XML");
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) throw ParticleConfigError("particle config: no plist/dict element");
    auto vo = std::make_shared<Particle2DConfig>();
    // Steps over every child, not every second one, since ParseXMLElement skips the value elements
    // itself.
    for (pugi::xml_node n = dict.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) throw ParticleConfigError("particle config: a child is not an element");
        ParseXMLElement(*vo, n);
    }
    return vo;
}

}  // namespace PlistConfig
