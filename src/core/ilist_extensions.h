// IListExtensions: in-place Fisher-Yates shuffle drawing from engine::Random.
#pragma once
#include <utility>
#include <vector>

#include "engine/core/random.h"

namespace IListExtensions {

template <class T>
void Shuffle(std::vector<T>& ts) {
    const int count = static_cast<int>(ts.size());
    for (int i = 0; i < count - 1; ++i) {
        int r = engine::Random::Range(i, count);
        std::swap(ts[static_cast<size_t>(i)], ts[static_cast<size_t>(r)]);
    }
}

}  // namespace IListExtensions
