// The asset manifest the picture and sound generator reads.
#include "fuzz_target.h"
#include "tools/assetgen/manifest.h"

FUZZ_TARGET(manifest) {
    // Ranges multiply: a few short lines could ask for millions of entries, which is the
    // author's choice, not a fault. Inputs stay small so the fuzzer explores the syntax.
    if (size > 4096) return;
    auto r = assetgen::ParseManifest(fuzz::Text(data, size));
    for (const auto& e : r.entries) (void)e.OutputFile();
}
