// Shared test helpers: a fixture that gives every test a fresh engine.
#pragma once
#include <gtest/gtest.h>

#include "engine/core/core.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override { engine::Engine::Reset(); }
    static void Frames(int n, float dt = 1.f / 60.f) { engine::Engine::StepFrames(n, dt); }
};

}  // namespace testing_support
