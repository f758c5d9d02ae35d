// MathUtil: rectangle tests and a random reordering of arrays.
#pragma once
#include <random>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"

class MathUtil {
public:
    // A negative width becomes positive with x moved by the old width; the same for
    // height and y.
    static void FlipNegative(engine::Rect& r);
    // Flips both, then overlap with open edges (rectangles that share only an edge do
    // not intersect).
    static bool Intersect(engine::Rect a, engine::Rect b);

    // A new array holding the elements in random order.
    template <class T>
    static std::vector<T> RandomSort(const std::vector<T>& array) {
        std::vector<T> out;
        out.reserve(array.size());
        if (array.empty()) return out;
        std::mt19937 gen(static_cast<unsigned>(engine::Random::Range(0, 0x7fffffff)));
        std::uniform_int_distribution<size_t> pick(0, array.size() - 1);
        std::vector<bool> used(array.size(), false);
        while (out.size() < array.size()) {
            size_t i = pick(gen);
            if (used[i]) continue;
            used[i] = true;
            out.push_back(array[i]);
        }
        return out;
    }
};
