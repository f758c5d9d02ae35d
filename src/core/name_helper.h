// NameHelper: an authoring aid that renames the direct children of its object once,
// when 开始更改 ("start renaming") is set: namePrefix, followed by the child's position
// from 1 when 连续编号 ("running number") is set.
#pragma once
#include <string>

#include "engine/core/component.h"

class NameHelper : public engine::Component {
public:
    std::string namePrefix;
    bool 连续编号 = true;
    bool 开始更改 = false;

    void Update() override;
};
