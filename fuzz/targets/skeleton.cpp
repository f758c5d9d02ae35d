// The skeleton JSON of the two skeletal animation runtimes.
#include "engine/anim/skeleton_data.h"
#include "fuzz_target.h"

FUZZ_TARGET(skeleton) {
    fuzz::QuietLog quiet;
    auto d = engine::SkeletonData::Parse("fuzz", fuzz::Text(data, size));
    if (!d) return;
    for (const auto& a : d->animations())
        if (!(a.duration >= 0)) __builtin_trap();
    d->FindAnimation("idle");
}
