/*
 * Polls `开始更改` in Update and clears it before renaming, so one request gives one pass; prefix "a"
 * yields a1, a2.
 */
#include "src/core/name_helper.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"

void NameHelper::Update() {
    if (!开始更改) return;
    开始更改 = false;
    engine::Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        std::string name = namePrefix;
        if (连续编号) name += std::to_string(i + 1);
        t.GetChild(i)->gameObject().setName(name);
    }
    engine::Log::Info("更改完成");
}
