// The ad kinds exchanged by the ad manager, the bridge hub and the game.
#pragma once
#include <cstdint>
#include <string>

enum class AdType : std::int32_t {
    AdTypeBannerAds = 2720,
    AdTypeInterstitialAds = 2722,
    AdTypeCrosspromoAds = 2725,
    AdTypeNone = -1,
};

// The member name ("AdTypeBannerAds"), or the number for a value that names no member.
inline std::string AdTypeName(AdType t) {
    switch (t) {
        case AdType::AdTypeBannerAds: return "AdTypeBannerAds";
        case AdType::AdTypeInterstitialAds: return "AdTypeInterstitialAds";
        case AdType::AdTypeCrosspromoAds: return "AdTypeCrosspromoAds";
        case AdType::AdTypeNone: return "AdTypeNone";
    }
    return std::to_string(static_cast<std::int32_t>(t));
}
