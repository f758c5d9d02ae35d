// The input-script parser of `--input-script`.
#include "engine/app/input_script.h"
#include "fuzz_target.h"

FUZZ_TARGET(input_script) {
    fuzz::QuietLog quiet;
    auto s = engine::InputScript::Parse(fuzz::Text(data, size), "fuzz");
    (void)s;
}
