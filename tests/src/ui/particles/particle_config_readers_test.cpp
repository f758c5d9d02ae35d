/*
 * Feeds small in-memory XML strings to the two static particle parsers and checks the
 * Particle2DConfig each returns. The formats follow different rules: Pex negates vertical gravity
 * and tangential acceleration while Plist keeps their signs, and a fractional emitter type is
 * rejected by Pex but truncated by Plist. Text that is malformed or holds a non-number throws
 * ParticleConfigError, so the caller gets no partial config. Numbers that can be read but not used
 * leave a usable value in the field instead, and parsing goes on.
 */
#include <gtest/gtest.h>

#include "src/ui/particles/particle_config_readers.h"

#include "engine/core/log.h"

namespace {

std::string Pex(const std::string& body) { return "<particleEmitterConfig>" + body + "</particleEmitterConfig>"; }

std::string Plist(const std::string& body) { return "<plist version=\"1.0\"><dict>" + body + "</dict></plist>"; }

// The upper-case ANGLE element is there on purpose: element names are matched without regard to
// case.
TEST(PexConfigTest, ReadsSettingsWithItsSignConventions) {
    auto c = PexConfig::ParsePexConfig(Pex(
        "<ANGLE value=\"270\"/>"
        "<Gravity x=\"3\" y=\"40\"/>"
        "<tangentialAcceleration value=\"12\"/>"
        "<rotatePerSecond value=\"180\"/>"
        "<emitterType value=\"1\"/>"
        "<maxParticles value=\"99.7\"/>"
        "<particleLifeSpan value=\"0\"/>"
        "<startColor red=\"0.5\" green=\"0.25\" blue=\"1\" alpha=\"0.75\"/>"
        "<minRadiusVariance value=\"nan\"/>"
        "<textureFileName value=\"star.png\"/>"));
    // Degrees become radians and the sign flips: 270 degrees is 4.712389 rad, stored as -4.712389.
    EXPECT_NEAR(c->emitAngle, -4.712389f, 1e-5);
    EXPECT_FLOAT_EQ(c->gravityX, 3);
    EXPECT_FLOAT_EQ(c->gravityY, -40);
    EXPECT_FLOAT_EQ(c->tangentialAcceleration, -12);
    // Converted to radians like the angle, but without the sign flip: 180 degrees gives +pi.
    EXPECT_NEAR(c->rotatePerSecond, 3.14159f, 1e-4);
    EXPECT_EQ(c->emitterType, Particle2DConfig::EmitterType::RADIAL);
    // The fraction is dropped, not rounded: 99.7 gives 99.
    EXPECT_EQ(c->maxParticles, 99);
    // A lifespan of 0 is raised to 0.01, so a particle's lifetime is never zero.
    EXPECT_FLOAT_EQ(c->lifespan, 0.01f);
    EXPECT_EQ(c->startColor, (engine::Color{0.5f, 0.25f, 1, 0.75f}));
    EXPECT_EQ(c->minRadiusVariance, 0.f);
    // Not in the file: defaults.
    EXPECT_FLOAT_EQ(c->defaultDuration, 1);
    EXPECT_TRUE(c->isLooop);
    EXPECT_FLOAT_EQ(c->speed, 100);
}

TEST(PlistConfigTest, ReadsKeysWithItsSignConventions) {
    auto c = PlistConfig::ParsePlistConfig(Plist(
        "<key>angle</key><real>90</real>"
        "<key>GravityY</key><real>40</real>"
        "<key>tangentialAcceleration</key><real>12</real>"
        "<key>emitterType</key><real>1.9</real>"
        "<key>finishColorAlpha</key><real>0.5</real>"
        "<key>duration</key><real>-1</real>"
        "<key>textureImageData</key><string>abc</string>"));
    // Here 90 degrees ends as -270 degrees, or -4.712389 rad, the value Pex gives for 270. The two
    // formats therefore need their own angle conversion.
    EXPECT_NEAR(c->emitAngle, -4.712389f, 1e-5);
    EXPECT_FLOAT_EQ(c->gravityY, 40);
    EXPECT_FLOAT_EQ(c->tangentialAcceleration, 12);
    // 1.9 is cut to 1, which is RADIAL. The same kind of fraction makes the Pex parser throw.
    EXPECT_EQ(c->emitterType, Particle2DConfig::EmitterType::RADIAL);
    EXPECT_FLOAT_EQ(c->endColor.a, 0.5f);
    // The negative duration is stored as it is and goes together with a looping effect.
    EXPECT_FLOAT_EQ(c->defaultDuration, -1);
    EXPECT_TRUE(c->isLooop);
}

TEST(ParticleConfigReadersTest, MalformedFilesFailAsAWhole) {
    const std::string pex[] = {
        "<particleEmitterConfig><angle value=\"1\"",            // not well-formed
        "<other><angle value=\"1\"/></other>",                    // no root
        Pex("<!-- note --><angle value=\"1\"/>"),                 // a comment child
        Pex("<angle value=\"abc\"/>"),                            // bad number
        Pex("<emitterType value=\"1.5\"/>"),                      // must be an integer
    };
    // The input is streamed into the assertion, so a failure names the string that did not throw.
    for (const auto& text : pex) EXPECT_THROW(PexConfig::ParsePexConfig(text), ParticleConfigError) << text;
    const std::string plist[] = {
        "<plist><dict><key>angle</key>",
        "<plist><array/></plist>",
        Plist("<key>angle</key>"),                                // key without a value
        Plist("<key>speed</key><real>fast</real>"),
    };
    for (const auto& text : plist) EXPECT_THROW(PlistConfig::ParsePlistConfig(text), ParticleConfigError) << text;
}

// Numbers that read but cannot be used (once undefined conversions or endless loops).
TEST(ParticleConfigReadersTest, UnusableNumbersKeepTheirDefaults) {
    // Has to exist before the parse, since the warnings counted below are raised during it.
    engine::LogCapture log;
    log.Quiet();
    auto pex = PexConfig::ParsePexConfig(Pex(
        "<maxParticles value=\"-5\"/><duration value=\"inf\"/><speed value=\"nan\"/>"
        "<particleLifeSpan value=\"-inf\"/><startColor red=\"inf\" green=\"0\" blue=\"0\" alpha=\"1\"/>"));
    // Comparing with a default-constructed config keeps these checks right when a default changes.
    const Particle2DConfig defaults;
    EXPECT_EQ(pex->maxParticles, defaults.maxParticles);
    EXPECT_EQ(pex->defaultDuration, defaults.defaultDuration);
    EXPECT_EQ(pex->speed, defaults.speed);
    EXPECT_EQ(pex->lifespan, defaults.lifespan);
    // Only red is infinite, yet the whole colour is expected to equal the default.
    EXPECT_EQ(pex->startColor, defaults.startColor);
    // One warning for each bad value: particle count, duration, speed, lifespan and the red
    // channel.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 5);
    EXPECT_TRUE(log.Contains("particle config: maxparticles: a count cannot be negative; the default is kept"));
    EXPECT_TRUE(log.Contains("particle config: duration.value: \"inf\" is not a finite number"));

    auto plist = PlistConfig::ParsePlistConfig(Plist(
        "<key>maxParticles</key><real>3e9</real><key>emitterType</key><real>1e30</real>"
        "<key>gravityx</key><real>infinity</real>"));
    // 3e9 does not fit a 32-bit signed int, so it must be limited before the conversion; the
    // result is 100000.
    EXPECT_EQ(plist->maxParticles, 100000);
    EXPECT_EQ(plist->emitterType, Particle2DConfig::EmitterType::GRAVITY);
    EXPECT_EQ(plist->gravityX, defaults.gravityX);
}

TEST(PexConfigTest, BlendFactorsOfGlNumbers) {
    using F = engine::BlendFactor;
    EXPECT_EQ(PexConfig::GetBlendFunc(0), F::Zero);
    EXPECT_EQ(PexConfig::GetBlendFunc(1), F::One);
    EXPECT_EQ(PexConfig::GetBlendFunc(0x0303), F::OneMinusSrcAlpha);
    EXPECT_EQ(PexConfig::GetBlendFunc(0x0306), F::DstColor);
    // A number that is no known blend factor falls back to SrcAlpha instead of failing.
    EXPECT_EQ(PexConfig::GetBlendFunc(12345), F::SrcAlpha);
}

}  // namespace
