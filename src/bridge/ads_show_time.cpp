/*
 * Keeps one counter, made on first use, that Pluss raises and logs; an engine reset destroys it,
 * so the next Instance call starts again from 0.
 */
#include "src/bridge/ads_show_time.h"

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace {
std::unique_ptr<AdsShowTime> instance;
const bool kReset = (engine::Engine::OnReset([] { instance.reset(); }), true);
}  // namespace

AdsShowTime& AdsShowTime::Instance() {
    if (!instance) instance = std::make_unique<AdsShowTime>();
    return *instance;
}

void AdsShowTime::Pluss() {
    ++timeCounter;
    engine::Log::Info(std::to_string(timeCounter) + "timecounter");
}
