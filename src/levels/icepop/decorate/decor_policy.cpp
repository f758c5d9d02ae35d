/*
 * Builds the table of decoration bars and effects for each level. ForLevel picks one of three
 * factories; each starts from a default-constructed policy and overrides just what differs, so
 * changing a default in the header reaches the levels that do not set that field. The order of the
 * bars is data too: BarOf turns an icon's message into a position in that order, and WithMould
 * completes a picture path that depends on the mould.
 */
#include "src/levels/icepop/decorate/decor_policy.h"

namespace IcePop {

int DecorPolicy::BarOf(const std::string& message) const {
    for (size_t i = 0; i < bars.size(); ++i)
        if (bars[i].message == message) return static_cast<int>(i);
    return -1;
}

std::string WithMould(const std::string& path, const std::string& mould) {
    static const std::string key = "{mould}";
    std::string out = path;
    // A path without the placeholder comes back unchanged. With mould "2", "icon_coating_{mould}_"
    // becomes "icon_coating_2_", ready for the item number.
    if (auto at = out.find(key); at != std::string::npos) out.replace(at, key.size(), mould);
    return out;
}

DecorPolicy DecorPolicy::Level1() {
    DecorPolicy p;
    p.level = 1;
    p.bars = {{"DecCoat", "level1/coating/2/icon_coating_{mould}_"},
              {"DecCandy", "level1/candy/2/icon_other_"},
              {"DecFruit", "level1/fruit/2/icon_fruit_"},
              {"DecSprinkle", "level1/sprinkles/2/icon_sprinkle_"},
              {"DecStick", "level1/sticks/2/icon_stick_"}};
    return p;
}

DecorPolicy DecorPolicy::Level2() {
    DecorPolicy p;
    p.level = 2;
    const engine::Vec3 low{-1, -2, 0};
    // The four-argument form sets placeIcon, so these icons carry a position as well as a scale.
    p.bars = {{"DecCoat", "level2/coating/2/icon_coating_", 1.f, low},
              {"DecBowKnot", "level2/bowknot/2/icon_bow_", 0.8f, engine::Vec3{-1, 0, 0}},
              {"DecEar", "level2/ear/2/icon_ear_", 1.f, low},
              {"DecEyes", "level2/eye/2/icon_eye_", 1.f, low},
              {"DecHair", "level2/hair/2/icon_hair_", 1.f, low},
              {"DecHorn", "level2/horn/2/icon_horn_", 0.8f, low},
              {"DecSprinkle", "level1/sprinkles/2/icon_sprinkle_", 1.f, low}};
    p.togglesWithoutTransition = true;
    p.bounce = Bounce::PunchPositionOrShake;
    p.barSparkle = 1;
    p.strokeParticle = 6;
    p.coatPicture = "level2/coating/1/coating_";
    p.maxCoatLayers = 16;
    p.clearWhenFull = true;
    p.coatSortingOffset = 2;
    p.coatLayerScale = 0.9f;
    // The chocolate pop's picture draws its body at 0.85 of a coat picture's body.
    p.coatBodyScale = 0.85f;
    p.placeCoatByMould = false;
    return p;
}

DecorPolicy DecorPolicy::Level3() {
    DecorPolicy p;
    p.level = 3;
    // Without a position placeIcon stays false. Here "DecStick" is bar 2 and endBar() is 3.
    p.bars = {{"DecCoat", "level3/coating/2/icon_coating_", 0.8f},
              {"DecSprinkle", "level1/sprinkles/2/icon_sprinkle_"},
              {"DecStick", "level3/sticks/2/icon_stick_", 0.8f}};
    p.togglesWithoutTransition = true;
    p.bounce = Bounce::HopUp;
    p.barSparkle = 3;
    p.strokeParticle = 1;
    p.stickSparkle = 10;
    p.coatPicture = "level3/coating/1/coating_";
    p.maxCoatLayers = 16;
    p.clearWhenFull = true;
    p.coatSortingOffset = 20;
    p.coatLayerScale = 0.9f;
    p.coatVoice = true;
    p.placeCoatByMould = false;
    p.stickPicture = "level3/sticks/1/stick_";
    return p;
}

DecorPolicy DecorPolicy::ForLevel(int level) {
    switch (level) {
        case 2: return Level2();
        case 3: return Level3();
        // Numbers other than 2 and 3, zero and negatives included, get Level 1's policy.
        default: return Level1();
    }
}

}  // namespace IcePop
