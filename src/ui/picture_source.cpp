/*
 * Keeps the one picture source that loaders share: made on first use, swapped through Set and
 * dropped at an engine reset, after which the next Current() makes a new engine-backed one.
 */
#include "src/ui/picture_source.h"

#include "engine/core/engine.h"

std::shared_ptr<PictureSource> MakeEnginePictureSource();  // engine_picture_source.cpp

namespace {
std::shared_ptr<PictureSource>& Slot() {
    static std::shared_ptr<PictureSource> s;
    return s;
}
const bool kReset = (engine::Engine::OnReset([] { Slot().reset(); }), true);
}  // namespace

PictureSource& PictureSource::Current() {
    if (!Slot()) Slot() = MakeEnginePictureSource();
    return *Slot();
}

void PictureSource::Set(std::shared_ptr<PictureSource> source) { Slot() = std::move(source); }
