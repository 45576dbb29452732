// A fresh scene per test with the seed source fixed and the log captured.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/scene.h"
#include "platform/seed_source.h"

class EngineTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // The seed and the log sink are set before the scene is built, so its construction already
    // runs under both.
    EngineTest() {
        platform::SeedSource::Fix(777);
        platform::LogSink::ToFunction([this](std::string_view line) { logged.emplace_back(line); });
        scene = std::make_unique<platform::Scene>();
    }
    ~EngineTest() override {
        // Reverse order of the constructor: the scene goes while the sink and seed still hold. The
        // sink's lambda captures this, so it is switched off before logged is destroyed.
        scene.reset();
        platform::LogSink::Off();
        platform::SeedSource::Unfix();
    }

    void Frames(int count, float deltaTime = kFrame) {
        for (int i = 0; i < count; ++i)
            scene->Step(deltaTime);
    }
    // Counts whole-line matches, not lines that merely contain the text.
    int CountLogged(std::string_view line) const {
        int count = 0;
        for (const auto& l : logged)
            count += l == line ? 1 : 0;
        return count;
    }

    std::vector<std::string> logged;
    std::unique_ptr<platform::Scene> scene;
};
