// What the decorating of the three ice-pop levels does differently: the bars in order
// (message and icon pictures), the coat layers, the sparkles and the Next bounce.
#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace IcePop {

struct DecorBar {
    std::string message;   // sent by each icon with its transform: "DecCoat", "DecCandy", ...
    std::string iconPath;  // + item number; "{mould}" stands for the chosen mould
    float iconScale = 1.f;
    bool placeIcon = false;  // move the picture to iconPos
    engine::Vec3 iconPos{};

    DecorBar(std::string msg, std::string path, float scale = 1.f)
        : message(std::move(msg)), iconPath(std::move(path)), iconScale(scale) {}
    DecorBar(std::string msg, std::string path, float scale, engine::Vec3 pos)
        : message(std::move(msg)), iconPath(std::move(path)), iconScale(scale), placeIcon(true), iconPos(pos) {}
};

struct DecorPolicy {
    enum class Bounce { PunchPositionOrScale, PunchPositionOrShake, HopUp };

    int level = 1;
    std::vector<DecorBar> bars;  // in bar order; Next on the last ends decorating
    bool togglesWithoutTransition = false;
    Bounce bounce = Bounce::PunchPositionOrScale;
    // extraParts indices: the bar-change sparkle, the coat stroke particle, the
    // candy and fruit landings and the stick landing (-1: the view's tool_small).
    int barSparkle = 5;
    int strokeParticle = 11;
    int candySparkle = 13;
    int fruitSparkle = 12;
    int stickSparkle = -1;
    // Coat layers: picture (+ item number; "{mould}" as above), the most layers, and
    // whether a tap past them clears the coat (else it adds nothing).
    std::string coatPicture = "level1/coating/1/coating_{mould}_";
    int maxCoatLayers = 21;
    bool clearWhenFull = false;
    int coatSortingOffset = 10;
    float coatLayerScale = 0.f;  // 0: the template's scale
    // On a treat's body picture the layer takes the body's size times this: a coat
    // picture's body to the body picture's.
    float coatBodyScale = 1.f;
    bool coatVoice = false;
    bool placeCoatByMould = true;
    std::string sprinklePieces = "level1/sprinkles/1/sprinkle_";
    std::string candyPicture = "level1/candy/1/other_";
    std::string fruitPicture = "level1/fruit/1/fruit_";
    std::string stickPicture = "level1/sticks/1/stick_";

    int endBar() const { return static_cast<int>(bars.size()); }
    // The bar whose message is `message` (-1 when none).
    int BarOf(const std::string& message) const;

    static DecorPolicy Level1();
    static DecorPolicy Level2();
    static DecorPolicy Level3();
    static DecorPolicy ForLevel(int level);
};

// `path` with "{mould}" replaced by `mould`.
std::string WithMould(const std::string& path, const std::string& mould);

}  // namespace IcePop
