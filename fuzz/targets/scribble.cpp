// The scribble check JSON of the paint tools.
#include "fuzz_target.h"
#include "src/tools/paint/scribble_check_data.h"

FUZZ_TARGET(scribble) {
    fuzz::QuietLog quiet;
    auto d = ScribbleCheckData::FromJson(fuzz::Text(data, size), "fuzz");
    if (!d) return;
    // The negated form used for the grid size also traps on NaN, for which a plain less-than-zero
    // test would be false.
    if (d->canvasWidth < 0 || d->canvasHeight < 0 || !(d->gridSize.x >= 0) || !(d->gridSize.y >= 0)) __builtin_trap();
    for (const auto& p : *d->checkPoints) FloatKeyText(p.x), FloatKeyText(p.y);
}
